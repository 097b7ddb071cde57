// The tables of each level of the registry.
#include "tools/art_lint/game_levels.h"

#include "levels/registry.h"

namespace latchkey::artlint {

std::vector<LevelEntry> gameLevels() {
    std::vector<LevelEntry> entries;
    for (int k = 1; k <= levels::kLevelCount; ++k) entries.push_back({k, levels::tablesOf(k)});
    return entries;
}

}  // namespace latchkey::artlint
