// The environment variables and mkdtemp behind the machine's folders.
#include "platform/host/machine_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <stdlib.h>  // mkdtemp

namespace latchkey::platform {

// Builds paths from the environment and creates uniquely named folders. The two functions are
// independent: the first only composes a path, while the second touches the disk and reports
// failure through its error text. A variable that is set but empty counts as unset, so the search
// moves on to the next choice.
std::filesystem::path userDataFolder(std::string_view appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::temp_directory_path() / appName;
}

std::optional<std::filesystem::path> makeFreshTemporaryFolder(std::string_view prefix, std::string& error,
                                                              const std::filesystem::path& given) {
    std::error_code ec;
    // With a given base, ec stays clear and the check below passes.
    const std::filesystem::path base = given.empty() ? std::filesystem::temp_directory_path(ec) : given;
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    const std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy. It makes only the last folder, so the base must already exist.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = pattern + ": cannot make a temporary folder: " + std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(buffer.data());
}

}  // namespace latchkey::platform
