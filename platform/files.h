// The file calls the platform core needs, behind an interface so that the core includes no OS headers:
// bounded reads of regular files and the atomic replacement of a file. platform/host implements it for
// POSIX systems; tests can give their own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace latchkey::platform {

enum class FileReadStatus {
    read,
    missing,     // nothing at the path
    notRegular,  // a folder, a FIFO, a device (a link is followed to what it names)
    tooLarge,    // more bytes than the reader's limit
    failed,      // the system refused (rights, a broken disk)
};

struct FileRead {
    FileReadStatus status = FileReadStatus::missing;
    std::string bytes;  // the contents, when read
};

class Files {
public:
    virtual ~Files() = default;

    // Reads a regular file of at most `maxBytes` bytes, never blocking on a FIFO or a device and never
    // reading more than one byte past the limit.
    virtual FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const = 0;

    // Replaces `file` with `bytes` so that a crash leaves the old contents or the new, never a mix: a
    // temporary file beside it, written and synced, renamed over it, and the folder synced. Makes the
    // folder if it is missing. The reason when the disk refuses, the old file left in place.
    virtual std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                                         std::string_view bytes) const = 0;

    // Removes the file and makes the removal durable; false when there was nothing to remove.
    virtual bool removeFile(const std::filesystem::path& file) const = 0;

    // Renames `from` to `to` (which must be free) and makes it durable; the reason when refused.
    virtual std::optional<std::string> rename(const std::filesystem::path& from, const std::filesystem::path& to) const = 0;
};

// How a read that gave no contents reads in a message, after the file's name.
inline const char* describeFailedRead(FileReadStatus status) {
    switch (status) {
        case FileReadStatus::missing: return "is missing";
        case FileReadStatus::notRegular: return "is not a regular file";
        case FileReadStatus::tooLarge: return "is too large";
        default: return "cannot be read";
    }
}

}  // namespace latchkey::platform
