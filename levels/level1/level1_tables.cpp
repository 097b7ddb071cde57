// Level 1's sizes, start values, completion conditions and room arrows, and the assembly of all its
// tables: rules, rooms, windows and scene scripts come from their own files.
#include "levels/level1/level1.h"
#include "levels/level1/level1_parts.h"

namespace latchkey::levels {

using engine::FlagRef;

engine::LevelTables Level1::tables() {
    auto t = engine::LevelTables::sized(1, "torvi1", 48, 25, 29, 4);
    t.piecesPerItem[11] = 3;  // the medallion: two halves are found, the third piece never is

    const auto flag = FlagRef::flag;
    const auto item = [](int i) { return FlagRef::item(i); };
    t.completion = {
        {},
        {flag(1)},                     // 1
        {FlagRef::item(11, 1)},        // 2
        {item(6)},                     // 3
        {item(7)},                     // 4
        {item(8)},                     // 5
        {item(10), item(12)},          // 6
        {item(14)},                    // 7
        {flag(11)},                    // 8
        {item(29)},                    // 9
        {item(1)},                     // 10
        {item(17)},                    // 11
        {item(15), item(5)},           // 12
        {item(18)},                    // 13
        {item(20)},                    // 14
        {flag(20)},                    // 15
        {item(22)},                    // 16
        {flag(19)},                    // 17
        {item(25)},                    // 18
        {item(28)},                    // 19
        {item(27)},                    // 20
        {FlagRef::item(11, 2)},        // 21
        {item(26)},                    // 22
        {item(23)},                    // 23
        {flag(36)},                    // 24
        {flag(38)},                    // 25
    };

    // The rooms stand in a row: right leads from "a1" to "a4", left back.
    t.buttons = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    t.buttonLabels = {{}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "a4", "a2", "", ""},
                      {"", "", "a3", "", ""}};

    t.rooms = level1::rooms();
    t.rules = level1::rules();
    t.windowItems = level1::windowItems();
    t.windowConsumption = level1::windowConsumption();

    t.flightX = 750;
    t.flightY = 90;
    t.scrollLowerBound = -3192;
    t.scripts = level1::scripts();
    return t;
}

Level1::Level1(platform::ClipRef root, const platform::Services& services)
    : engine::Level(tables(), std::move(root), services) {}

}  // namespace latchkey::levels
