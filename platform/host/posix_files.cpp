// The platform's file calls with open/read/fsync/rename. Reads open without blocking and look at what
// they opened before reading, so that a FIFO or a link to a device at a save slot's path neither hangs
// the game nor fills its memory. A data folder is held with flock on a lock file in it, which the kernel
// lets go when the process ends however it ends: no lock is ever left behind by a crash.
#include "platform/host/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace latchkey::platform {
namespace {

// Owns a file descriptor so that every early return closes it.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor over: it is no longer closed here.
    int release() { return std::exchange(fd_, -1); }
    // Closes now and reports whether the close succeeded: a failed close can mean lost data.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::error_code(errno, std::generic_category()).message();
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The folder a file lives in; a bare file name lives in the working folder.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Makes a rename or removal in the folder itself durable. Filesystems that cannot sync a folder say
// EINVAL; there is nothing more to do on those.
bool syncFolder(const std::filesystem::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return false;
    return fd.close();
}

std::atomic<std::uint64_t> writesBegun{0};

// The lock files this process holds, by file identity, so that a second hold of a folder in the same
// process shares the first (flock would refuse it: each open of the file locks on its own).
struct HeldLock {
    explicit HeldLock(int descriptor) : fd(descriptor) {}
    Fd fd;
};
std::mutex heldLocksMutex;
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<const HeldLock>> heldLocks;

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Removes what writes that never reached their rename left in the folder: regular files of the
// temporary names only, nothing else.
void removeLeftoverTemporaries(const std::filesystem::path& dir) {
    std::error_code ec;
    bool removed = false;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryFileName(it->path().filename().string())) continue;
        std::error_code statusError;
        if (!std::filesystem::is_regular_file(it->symlink_status(statusError))) continue;
        if (::unlink(it->path().c_str()) == 0) removed = true;
    }
    if (removed) syncFolder(dir);
}

}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& file, std::uint64_t write) {
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(write);
    return temp;
}

bool isTemporaryFileName(std::string_view name) {
    const auto lastDash = name.rfind('-');
    if (lastDash == std::string_view::npos || !allDigits(name.substr(lastDash + 1))) return false;
    const auto processDash = name.rfind('-', lastDash - 1);
    if (processDash == std::string_view::npos || lastDash == 0 ||
        !allDigits(name.substr(processDash + 1, lastDash - processDash - 1)))
        return false;
    constexpr std::string_view mark = ".tmp";
    return processDash > mark.size() && name.substr(processDash - mark.size(), mark.size()) == mark;
}

std::uint64_t PosixFiles::nextWrite() { return writesBegun.load(); }

FileRead PosixFiles::readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const {
    FileRead result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? FileReadStatus::missing : FileReadStatus::failed;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = FileReadStatus::failed;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::notRegular;
        return result;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = FileReadStatus::tooLarge;
        return result;
    }
    // The file can grow between fstat and read: the read stops one byte past the limit either way.
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.bytes.clear();
            result.status = FileReadStatus::failed;
            return result;
        }
        if (got == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
        if (result.bytes.size() > maxBytes) {
            result.bytes.clear();
            result.status = FileReadStatus::tooLarge;
            return result;
        }
    }
    result.status = FileReadStatus::read;
    return result;
}

std::optional<std::string> PosixFiles::replaceAtomically(const std::filesystem::path& file,
                                                         std::string_view bytes) const {
    const std::filesystem::path dir = folderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot make the folder " + dir.string() + ": " + ec.message();

    // A name of this process and this write: another copy of the game writing the same slot, or another
    // write of this one, never writes into it. What a crashed write leaves under such a name is removed
    // by the copy that next holds the folder. The fixed name every write used before is removed here.
    const std::filesystem::path temp = temporaryFileFor(file, writesBegun++);
    std::filesystem::path fixedName = file;
    fixedName += ".tmp";
    ::unlink(fixedName.c_str());
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return systemError("cannot make", temp);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close()) {
        std::string why = systemError("cannot write", temp);
        ::unlink(temp.c_str());
        return why;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string why = systemError("cannot rename the new copy over", file);
        ::unlink(temp.c_str());
        return why;
    }
    if (!syncFolder(dir)) return systemError("cannot sync the folder", dir);
    return std::nullopt;
}

FolderHold PosixFiles::holdFolder(const std::filesystem::path& dir) const {
    const std::filesystem::path lockFile = dir / kFolderLockName;
    // O_NONBLOCK and O_NOFOLLOW: a FIFO or a link in the lock file's place neither hangs nor redirects.
    Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0644));
    if (fd.get() < 0) return {FolderHoldStatus::unavailable, nullptr, systemError("cannot open", lockFile)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {FolderHoldStatus::unavailable, nullptr, systemError("cannot read", lockFile)};
    if (!S_ISREG(info.st_mode)) return {FolderHoldStatus::unavailable, nullptr, lockFile.string() + " is not a regular file"};

    const std::lock_guard<std::mutex> guard(heldLocksMutex);
    const auto identity = std::make_pair(info.st_dev, info.st_ino);
    if (auto held = heldLocks[identity].lock()) return {FolderHoldStatus::held, std::move(held), {}};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return {FolderHoldStatus::heldByAnother, nullptr, {}};
        return {FolderHoldStatus::unavailable, nullptr, systemError("cannot lock", lockFile)};
    }
    auto held = std::make_shared<const HeldLock>(fd.release());
    heldLocks[identity] = held;
    removeLeftoverTemporaries(dir);
    return {FolderHoldStatus::held, std::move(held), {}};
}

bool PosixFiles::removeFile(const std::filesystem::path& file) const {
    std::error_code ec;
    if (!std::filesystem::remove(file, ec)) return false;
    syncFolder(folderOf(file));
    return true;
}

std::optional<std::string> PosixFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (::rename(from.c_str(), to.c_str()) != 0) return std::error_code(errno, std::generic_category()).message();
    syncFolder(folderOf(from));
    return std::nullopt;
}

}  // namespace latchkey::platform
