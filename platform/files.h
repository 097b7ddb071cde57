// The file calls the platform core needs, behind an interface so that the core includes no OS headers:
// bounded reads of regular files, the atomic replacement of a file and the hold of a data folder by one
// copy of the game. platform/host implements it for POSIX systems; tests can give their own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

enum class FolderHoldStatus {
    held,           // this copy of the game holds the folder
    heldByAnother,  // another copy holds it: writing there would race its saves
    unavailable,    // the folder cannot be locked (read-only, a filesystem without locks): nothing is held
};

struct FolderHold {
    FolderHoldStatus status = FolderHoldStatus::unavailable;
    std::shared_ptr<const void> hold;  // while any copy of it lives (when held), the folder stays held
    std::string why;                   // when unavailable: the system's reason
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

    // Holds the folder for this copy of the game (a lock file in it, which the system lets go when the
    // process ends, a crash included), so that a second copy on the same folder can tell and stay out of
    // its saves. Holding it again in the same process shares the hold. The copy that takes the hold
    // removes the temporary files that writes which never reached their rename left there.
    virtual FolderHold holdFolder(const std::filesystem::path& dir) const = 0;
};

// What stands at a path a file is to be written to (a link followed to what it names).
enum class WriteTarget {
    free,             // nothing: the file is made
    regularFile,      // a file, replaced or written over
    characterDevice,  // a terminal, /dev/null, /dev/full: written to at once
    other,            // a FIFO (whose opening waits for a reader), a folder, a socket, a disk
};

inline WriteTarget writeTargetAt(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return WriteTarget::free;
    if (std::filesystem::is_regular_file(status)) return WriteTarget::regularFile;
    if (std::filesystem::is_character_file(status)) return WriteTarget::characterDevice;
    return WriteTarget::other;
}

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
