// The platform's file calls on a POSIX system.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace latchkey::platform {

// The lock file a copy of the game holds in its data folder.
inline constexpr std::string_view kFolderLockName = "latchkey.lock";

// The name a write of `file` gives its new copy before renaming it over `file`: "<file>.tmp-<process>-<n>",
// unique to this process and to its n-th write, so that two copies of the game, or two writes, never
// write into one temporary file.
std::filesystem::path temporaryFileFor(const std::filesystem::path& file, std::uint64_t write);
// Whether a file's name is one temporaryFileFor makes (in any process): the only names the copy that
// holds a folder removes from it.
bool isTemporaryFileName(std::string_view name);

class PosixFiles final : public Files {
public:
    FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const override;
    std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                                 std::string_view bytes) const override;
    bool removeFile(const std::filesystem::path& file) const override;
    std::optional<std::string> rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;
    FolderHold holdFolder(const std::filesystem::path& dir) const override;

    // The number the next write of this process takes for its temporary file.
    static std::uint64_t nextWrite();
};

}  // namespace latchkey::platform
