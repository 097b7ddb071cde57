// Files held in memory: a read returns what was written or put there, a write keeps it. For the tests and
// fuzz targets of code above the host (the level engine's saves, the slot reader), which run the store's
// whole reading and writing path without a disk.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace latchkey::platform {

class MemoryFiles final : public Files {
public:
    mutable std::map<std::filesystem::path, std::string> files;

    FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const override {
        const auto it = files.find(file);
        if (it == files.end()) return {FileReadStatus::missing, {}};
        if (it->second.size() > maxBytes) return {FileReadStatus::tooLarge, {}};
        return {FileReadStatus::read, it->second};
    }
    std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                                 std::string_view bytes) const override {
        files[file] = std::string(bytes);
        return std::nullopt;
    }
    bool removeFile(const std::filesystem::path& file) const override { return files.erase(file) != 0; }
    std::optional<std::string> rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        const auto it = files.find(from);
        if (it == files.end()) return "no such file";
        files[to] = std::move(it->second);
        files.erase(from);
        return std::nullopt;
    }
    // Nothing else shares memory with these files: the folder is always this copy's.
    FolderHold holdFolder(const std::filesystem::path&) const override { return {FolderHoldStatus::held, nullptr, {}}; }
};

}  // namespace latchkey::platform
