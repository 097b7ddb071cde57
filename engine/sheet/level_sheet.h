// The level sheet: a level's tables as data, in a folder of JSON files (docs/level-format.md). The
// reader is strict: the first fault ends the reading with one message naming the file, the line and
// the element, and the tables read are checked by validateTables before they are given out.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/level_tables.h"

namespace latchkey::engine {

// The most a level's sheet may hold, each file and all its files together (a whole number of MB): the
// shipped sheets hold under 40 KB each; a larger file is refused unread.
inline constexpr std::size_t kMaxSheetFileBytes = 4 << 20;

struct SheetFile {
    std::string name;  // as it appears in messages
    std::string text;
};

struct LevelSheetResult {
    std::optional<LevelTables> tables;  // absent when the sheet is refused
    std::string error;                  // "levels/level1/rules.json: line 12: /rules/3/zoomDrop/hotspot: ..."
};

// Reads a level's sheet from its files. `hooks` are the C++ steps the sheet may name ({"hook": NAME}).
LevelSheetResult readLevelSheet(const std::vector<SheetFile>& files,
                                const std::map<std::string, ScriptHook>& hooks = {});

// Reads the *.json files of a level's folder: regular files only, up to kMaxSheetFileBytes.
LevelSheetResult loadLevelFolder(const std::filesystem::path& dir, const std::map<std::string, ScriptHook>& hooks = {});

}  // namespace latchkey::engine
