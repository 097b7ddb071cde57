// Where this machine keeps things: the user's data folder by the desktop's conventions, and fresh
// folders under the system's temporary folder. The one place that reads the environment and asks the
// OS for a unique folder name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace latchkey::platform {

// The folder for an application's data: $XDG_DATA_HOME/NAME, else ~/.local/share/NAME under $HOME,
// else NAME under the temporary folder. Only a path: nothing is made.
std::filesystem::path userDataFolder(std::string_view appName);

// Makes a new, empty folder named PREFIX followed by six random characters under `preferred` when a
// file can be written in it there, else under the system's temporary folder (also when `preferred` is
// empty); none, with the reason in `error`, when it cannot.
std::optional<std::filesystem::path> makeFreshTemporaryFolder(std::string_view prefix, std::string& error,
                                                              const std::filesystem::path& preferred = {});

}  // namespace latchkey::platform
