// latchkey-art-lint-test-level: the art lint with the engine's test level as level 1, for the test
// level's art (given with the shell's art).
#include <iostream>
#include <string>
#include <vector>

#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"
#include "tools/art_lint/art_lint.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::vector<latchkey::artlint::LevelEntry> levels{{1, latchkey::testlevel::TestLevel::tables()}};
    return latchkey::artlint::runLint(args, levels, latchkey::testlevel::kShellLevels, std::cout, std::cerr);
}
