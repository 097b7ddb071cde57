// The tables of each level of the registry.
#include "tools/art_lint/game_levels.h"

namespace latchkey::artlint {

std::vector<LevelEntry> gameLevels(const levels::Registry& registry) {
    std::vector<LevelEntry> entries;
    for (int k = 1; k <= registry.count(); ++k)
        if (const engine::LevelTables* tables = registry.tables(k)) entries.push_back({k, *tables});
    return entries;
}

}  // namespace latchkey::artlint
