// The composition root of the engine's test game: the shell, with the test level as level 1. The
// shell's art holds three levels; the other two have no level object here.
#include "shell/shell_contract.h"
#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey {

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return testlevel::gameWithLevelOne<testlevel::TestLevel>(services);
}

platform::ArtValues gameArtValues() { return shellArtValues(testlevel::kShellLevels); }

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) {
    return shellArtFaults(art, testlevel::kShellLevels);
}

// The test level reads its sheet when its tables are first asked for.
std::string openGameData() { return ""; }

}  // namespace latchkey
