// What the shell needs of the art: the five screens and the children each screen's code names, the
// transition, the level holder, the level-end clip and the exit dialog. The game checks it at start and
// refuses art that lacks any of it (the play would stall on a screen without its button); the art lint
// reports the same lines.
#pragma once

#include <string>
#include <vector>

#include "platform/art_check/lint_context.h"
#include "platform/symbol.h"

namespace latchkey {

// The number of levels the shell hosts (MainGameMc1.., L1..).
constexpr int kShellLevels = 3;

// One line per fault, "SYMBOL: what is missing (at PATH); named by WHO"; empty when the art holds.
std::vector<std::string> shellArtFaults(const platform::ArtLibrary& art);

namespace artlint {
// The checks on the main timeline `main`.
void checkShell(Lint& lint, const PlacePtr& main);
// The level's root as the shell places it, or the symbol "Level<k>Root" where the holder does not
// lead to one; null (reported) when neither exists.
PlacePtr levelRoot(Lint& lint, const PlacePtr& main, int number);
}  // namespace artlint

}  // namespace latchkey
