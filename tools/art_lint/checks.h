// The checks behind the art lint's entry points, one file each: the shell's screens, a level's root
// and rooms, its rule targets and its scene scripts.
#pragma once

#include "tools/art_lint/art_lint.h"
#include "tools/art_lint/lint_context.h"

namespace latchkey::artlint {

// The number of levels the shell hosts (MainGameMc1.., L1..).
constexpr int kShellLevels = 3;

// `main` is the main timeline's symbol.
void checkShell(Lint& lint, const PlacePtr& main);

// The level's root as the shell places it, or the symbol "Level<k>Root" where the holder does not
// lead to one; null (reported) when neither exists.
PlacePtr levelRoot(Lint& lint, const PlacePtr& main, int number);

// A level's root and everything its tables name; `main` may be null (no main timeline).
void checkLevel(Lint& lint, const PlacePtr& main, const LevelEntry& level);

}  // namespace latchkey::artlint
