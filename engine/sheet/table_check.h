// Checks a level's tables when they are built, so that a fault of the level's data (a rule row that
// is no layout of its kind, rooms whose hotspot ranges overlap, window tables of unequal lengths, a
// flag or hotspot number out of range, a set-up with no script) is found by a test, not at play.
#pragma once

#include <string>
#include <vector>

#include "engine/tables/level_tables.h"

namespace latchkey::engine {

// Every fault found, one line each ("rule of item 5: ..."); empty when the tables are sound.
std::vector<std::string> validateTables(const LevelTables& tables);

}  // namespace latchkey::engine
