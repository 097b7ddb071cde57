// The one place the levels are registered: the level host makes level k's object through it. Each
// level is a folder of data, levels/level<k>/ (docs/level-format.md), read by the engine's one Level
// class. The levels are the folders level1, level2, ... found in the levels folder; a level is added
// by adding its folder. They are read and checked once, when the game starts, into a registry the
// composition root keeps for the run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level.h"

namespace latchkey::levels {

// The folder holding level<k>/ for each level, as built (LATCHKEY_DEFAULT_LEVELS_DIR).
std::filesystem::path defaultLevelsDir();

class Registry {
public:
    // Counts the folders level1, level2, ... under `dir` and reads each one's sheet. The refusal is
    // the first fault: a gap in the numbers, a sheet refused ("FILE: line L: ELEMENT: what is wrong")
    // or one that says it is another level. The count stands even then (the levels before the gap).
    static Registry open(const std::filesystem::path& dir);

    int count() const { return count_; }
    // "" when every level is sound.
    const std::string& refusal() const { return refusal_; }

    // The tables of level `number`, null for a number with no level or when a sheet was refused.
    const engine::LevelTables* tables(int number) const;
    // The link a hint opens for level `number`, from its sheet; empty for none.
    std::string_view walkthrough(int number) const;
    // A fresh level object for level `number` on its root, linked to the shell that hosts it, or null
    // for a number with no level.
    std::shared_ptr<engine::Level> makeLevel(int number, platform::ClipRef root, const platform::Services& services,
                                             engine::ShellLink& shell) const;

private:
    int count_ = 0;
    std::vector<engine::LevelTables> tables_;  // by level number, from 1; empty when refused
    std::string refusal_;
};

// The tables of level `number` read afresh from the default folder, for the tools and tests that
// check a level's art and data; empty tables of that number when its sheet is refused or absent.
engine::LevelTables tablesOf(int number);

}  // namespace latchkey::levels
