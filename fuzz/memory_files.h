// Files held in memory, for the fuzz targets: a read returns the bytes under test, a write keeps them.
// The store under test runs its whole reading and writing path without touching the disk.
#pragma once

#include <map>
#include <string>

#include "platform/files.h"

namespace latchkey::fuzz {

class MemoryFiles final : public platform::Files {
public:
    mutable std::map<std::filesystem::path, std::string> files;

    platform::FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const override {
        const auto it = files.find(file);
        if (it == files.end()) return {platform::FileReadStatus::missing, {}};
        if (it->second.size() > maxBytes) return {platform::FileReadStatus::tooLarge, {}};
        return {platform::FileReadStatus::read, it->second};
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
};

}  // namespace latchkey::fuzz
