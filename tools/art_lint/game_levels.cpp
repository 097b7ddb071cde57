// The tables of each level of the registry.
#include "tools/art_lint/game_levels.h"

#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"
#include "levels/registry.h"

namespace latchkey::artlint {

static_assert(levels::kLevelCount == 3, "a level was added to the registry: give the art lint its tables here");

std::vector<LevelEntry> gameLevels() {
    return {
        {1, levels::Level1::tables()},
        {2, levels::Level2::tables()},
        {3, levels::Level3::tables()},
    };
}

}  // namespace latchkey::artlint
