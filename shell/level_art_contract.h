// What each level needs of the art, found where the shell places the level's root: the level engine's
// checks (engine/art_check) behind the shell's level holder. The art lint reports these lines, and the
// game refuses at start the art of a level that fails them (a blank room, a back key that does nothing).
#pragma once

#include <string>
#include <vector>

#include "engine/art_check/level_checks.h"
#include "platform/symbol.h"

namespace latchkey {

// One line per fault, "SYMBOL: what is missing (at PATH); named by WHO", for the level's root and
// everything its tables name; empty when the art holds.
std::vector<std::string> levelArtFaults(const platform::ArtLibrary& art, const artlint::LevelEntry& level);

// Whether the art holds a root of the level's own, the symbol "Level<k>Root". Art made for the shell
// alone (the tests' small art) or for a level not yet drawn has none, and that level plays on the
// shell's empty placeholder, each absent clip a diagnostic.
bool artHoldsLevel(const platform::ArtLibrary& art, int number);

// The start's refusal of the art of the levels that hold a root of their own and fail their checks:
// one message naming each such level's root and its file, then the faults; empty when they all hold.
std::string levelArtRefusal(const platform::ArtLibrary& art, const std::vector<artlint::LevelEntry>& levels);

}  // namespace latchkey
