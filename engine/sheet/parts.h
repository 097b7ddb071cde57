// The parts of the level sheet reader, each reading one section of the sheet into the tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/tables/level_tables.h"
#include "engine/widgets/puzzle_widget.h"
#include "engine/sheet/node.h"

namespace latchkey::engine {

// A reference into the progress: a flag number, or {"item": I, "piece": P} (piece 1 when not given).
FlagRef readFlagRef(const SheetNode& node, const Numbered<int>& piecesPerItem);

// "rules": one entry per draggable item, {"<layout>": {...}}, into the positional rows by item.
Numbered<RuleRow> readRules(const SheetNode& rules, int itemCount);

// What the script sheet may name besides flags and items.
struct ScriptNames {
    std::map<std::string, WidgetPtr> puzzles;     // "puzzles" of the sheet, by name
    std::map<std::string, ScriptHook> hooks;      // C++ steps given by the level's registration
    const Numbered<int>* piecesPerItem = nullptr;
};

// "scripts": {"hotspots": {...}, "roomClips": {...}, "windows": {...}}.
SceneScripts readScripts(const SheetNode& scripts, const ScriptNames& names);

}  // namespace latchkey::engine
