// The art lint: checks the art against the code that uses it. Every child and label the shell's
// screens, the level engine and each level's tables and scene scripts name must exist on the frame
// where the code looks for it, so that a level whose art and data disagree is found before anyone
// plays it. Each finding is one line: "SYMBOL: what is missing (at PATH); named by WHO".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/art_check/level_checks.h"
#include "platform/symbol.h"

namespace latchkey::artlint {

// The main timeline and the shell's screens, for a shell hosting `shellLevels` levels.
std::vector<std::string> lintShell(const platform::ArtLibrary& art, int shellLevels);
// One level's root, rooms, panel, windows, rule targets and scene scripts.
std::vector<std::string> lintLevel(const platform::ArtLibrary& art, const LevelEntry& level);
// The shell hosting `shellLevels` levels, and every level given.
std::vector<std::string> lintGame(const platform::ArtLibrary& art, const std::vector<LevelEntry>& levels,
                                  int shellLevels);

// The program: `args` without the program name, for a game whose shell hosts `shellLevels` levels (its
// art is built for that many, as the game builds it). Prints the findings to `out`, messages to `err`;
// returns 0 when clean, 1 when something was found, 2 for bad arguments or art the loader refuses.
int runLint(const std::vector<std::string>& args, const std::vector<LevelEntry>& levels, int shellLevels,
            std::ostream& out, std::ostream& err);

}  // namespace latchkey::artlint
