// The game's levels as the lint checks them: the registry's levels with their tables.
#pragma once

#include <vector>

#include "tools/art_lint/art_lint.h"

namespace latchkey::artlint {

std::vector<LevelEntry> gameLevels();

}  // namespace latchkey::artlint
