// What the shell needs of the art: the five screens and the children each screen's code names, the
// transition, the level holder, the level-end clip and the exit dialog. The game checks it at start and
// refuses art that lacks any of it (the play would stall on a screen without its button); the art lint
// reports the same lines.
#pragma once

#include <string>
#include <vector>

#include "platform/art_check/lint_context.h"
#include "platform/art_loader.h"
#include "platform/symbol.h"

namespace latchkey {

// The values the shell's art is built with for a game of `levels` levels: `$levels`, which sizes the
// level holder and the level select (art/shell).
platform::ArtValues shellArtValues(int levels);

// One line per fault, "SYMBOL: what is missing (at PATH); named by WHO", for a shell hosting `levels`
// levels (MainGameMc1.., L1..); empty when the art holds.
std::vector<std::string> shellArtFaults(const platform::ArtLibrary& art, int levels);

namespace artlint {
// The checks on the main timeline `main`, for a shell hosting `levels` levels.
void checkShell(Lint& lint, const PlacePtr& main, int levels);
// The level's root as the shell places it, or the symbol "Level<k>Root" where the holder does not
// lead to one; null (reported) when neither exists.
PlacePtr levelRoot(Lint& lint, const PlacePtr& main, int number);
}  // namespace artlint

}  // namespace latchkey
