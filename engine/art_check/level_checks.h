// The checks behind the art lint's entry points, one file each: a level's root and rooms, its rule
// targets and its scene scripts. The shell's screens are the shell's own check (shell/shell_contract.h),
// which the game also runs at start.
#pragma once

#include "platform/art_check/lint_context.h"
#include "shell/shell_contract.h"
#include "tools/art_lint/art_lint.h"

namespace latchkey::artlint {

// A level's root and everything its tables name; `main` may be null (no main timeline).
void checkLevel(Lint& lint, const PlacePtr& main, const LevelEntry& level);

}  // namespace latchkey::artlint
