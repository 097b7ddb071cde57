// The composition root of the engine's test game: the shell, with the test level as level 1. The shell
// hosts three levels, of which the other two have no level object here; built with
// LATCHKEY_TEST_SHELL_LEVELS=1 it is the one-level game, whose end page follows the test level.
#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"

#ifndef LATCHKEY_TEST_SHELL_LEVELS
#define LATCHKEY_TEST_SHELL_LEVELS 3
#endif

namespace latchkey {

namespace {
constexpr int kLevels = LATCHKEY_TEST_SHELL_LEVELS;
}  // namespace

GameData openGameData(const std::optional<std::filesystem::path>&, std::string&) {
    return testlevel::dataWithLevelOne<testlevel::TestLevel>(kLevels);
}

}  // namespace latchkey
