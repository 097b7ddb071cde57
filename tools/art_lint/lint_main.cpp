// latchkey-art-lint: checks the game's art against the shell and the registry's levels.
#include <iostream>
#include <string>
#include <vector>

#include "tools/art_lint/art_lint.h"
#include "levels/registry.h"
#include "tools/art_lint/game_levels.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The levels' sheets are read as the game reads them; a refused sheet is the lint's first finding.
    // The levels are counted from their folders as the game counts them.
    const auto registry = latchkey::levels::Registry::open(latchkey::levels::defaultLevelsDir());
    if (const std::string& refused = registry.refusal(); !refused.empty()) {
        std::cerr << "latchkey-art-lint: " << refused << "\n";
        return 1;
    }
    return latchkey::artlint::runLint(args, latchkey::artlint::gameLevels(registry), registry.count(),
                                      std::cout, std::cerr);
}
