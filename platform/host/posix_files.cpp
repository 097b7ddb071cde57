// The platform's file calls with open/read/fsync/rename. Reads open without blocking and look at what
// they opened before reading, so that a FIFO or a link to a device at a save slot's path neither hangs
// the game nor fills its memory.
#include "platform/host/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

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

}  // namespace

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

    // A fixed temporary name: a write that crashed before its rename leaves one file, which the next
    // write replaces, instead of a growing pile. It is removed and made anew so that whatever stood there
    // (a file left half written, a link) is never written through.
    std::filesystem::path temp = file;
    temp += ".tmp";
    ::unlink(temp.c_str());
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
