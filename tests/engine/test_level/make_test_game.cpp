// The composition root of the engine's test game: the shell, with the test level as level 1. The
// shell's art holds three levels; the other two have no level object here.
#include "shell/main_class.h"
#include "shell/shell_contract.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey {

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    constexpr int kLevelsInTheShellArt = 3;
    return std::make_unique<MainClass>(
        services, kLevelsInTheShellArt,
        [](int number, platform::ClipRef root, const platform::Services& s,
           engine::ShellLink& shell) -> std::shared_ptr<engine::Level> {
            if (number == 1) return engine::Level::create<testlevel::TestLevel>(std::move(root), s, &shell);
            return nullptr;
        });
}

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) { return shellArtFaults(art); }

// The test level reads its sheet when its tables are first asked for.
std::string openGameData() { return ""; }

}  // namespace latchkey
