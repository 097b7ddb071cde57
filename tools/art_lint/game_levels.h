// The game's levels as the lint checks them: the registry's levels with their tables.
#pragma once

#include <vector>

#include "levels/registry.h"
#include "tools/art_lint/art_lint.h"

namespace latchkey::artlint {

std::vector<LevelEntry> gameLevels(const levels::Registry& registry);

}  // namespace latchkey::artlint
