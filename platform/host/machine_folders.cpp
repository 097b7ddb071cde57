// The environment variables and mkdtemp behind the machine's folders.
#include "platform/host/machine_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>  // mkdtemp
#include <unistd.h>

namespace latchkey::platform {

// Picks an application's data path from environment variables, and makes uniquely named temporary
// folders. A new folder is tried under the caller's preferred base first and kept only if a probe
// file can be written in it. Otherwise the system's temporary folder is used, without a probe, and
// only that second attempt reports an error.
std::filesystem::path userDataFolder(std::string_view appName) {
    // An empty variable counts as unset; joined with the name, it would give a path relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::temp_directory_path() / appName;
}

namespace {

std::optional<std::filesystem::path> makeFolderUnder(const std::filesystem::path& base, std::string_view prefix,
                                                     std::string& error) {
    const std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp needs a writable, null-terminated buffer: it replaces the six X's in place, so the
    // buffer then holds the real name.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = pattern + ": cannot make a temporary folder: " + std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(buffer.data());
}

// Whether a file can be made and written in the folder: a folder can be made where files cannot (a
// full memory disk, a quota).
bool canWriteIn(const std::filesystem::path& dir) {
    const std::filesystem::path probe = dir / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool wrote = ::write(fd, "x", 1) == 1;
    const bool closed = ::close(fd) == 0;
    // The unlink comes first so that the probe is removed even when the write or close failed,
    // leaving a usable folder empty.
    return ::unlink(probe.c_str()) == 0 && wrote && closed;
}

}  // namespace

std::optional<std::filesystem::path> makeFreshTemporaryFolder(std::string_view prefix, std::string& error,
                                                              const std::filesystem::path& preferred) {
    if (!preferred.empty()) {
        // Kept apart from `error`, since a refusal here only leads to the fallback below.
        std::string refused;
        if (auto made = makeFolderUnder(preferred, prefix, refused)) {
            if (canWriteIn(*made)) return made;
            std::error_code ec;
            std::filesystem::remove_all(*made, ec);
        }
    }
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    return makeFolderUnder(base, prefix, error);
}

}  // namespace latchkey::platform
