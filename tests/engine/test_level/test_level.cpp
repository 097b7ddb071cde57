// The test level's tables from its sheet, with the one step written in C++ (the hook "exit", which
// proves the hook path: the sheet names it, the level registers it).
#include "tests/engine/test_level/test_level.h"

#include <cstdlib>
#include <iostream>

#include "engine/sheet/level_sheet.h"

namespace latchkey::testlevel {

namespace {

const engine::LevelTables& sheetTables() {
    static const engine::LevelTables tables = [] {
        const std::map<std::string, engine::ScriptHook> hooks{
            // The exit: the way back is closed as the level ends.
            {"exit", [](engine::Level& level, const platform::ClipRef&) {
                 level.root()->child("LeftBtn")->setVisible(false);
             }}};
        auto sheet = engine::loadLevelFolder(LATCHKEY_TEST_LEVEL_SHEET, hooks);
        if (!sheet.tables) {
            std::cerr << sheet.error << "\n";
            std::exit(2);
        }
        return std::move(*sheet.tables);
    }();
    return tables;
}

}  // namespace

engine::LevelTables TestLevel::tables() { return sheetTables(); }

TestLevel::TestLevel(platform::ClipRef root, const platform::Services& services)
    : engine::Level(tables(), std::move(root), services) {}

}  // namespace latchkey::testlevel
