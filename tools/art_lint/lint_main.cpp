// latchkey-art-lint: checks the game's art against the shell and the registry's levels.
#include <iostream>
#include <string>
#include <vector>

#include "tools/art_lint/art_lint.h"
#include "tools/art_lint/game_levels.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return latchkey::artlint::runLint(args, latchkey::artlint::gameLevels(), std::cout, std::cerr);
}
