// Level 2's sizes, start values, completion conditions and room arrows.
#include "levels/level2/level2.h"

namespace latchkey::levels {

using engine::FlagRef;

// Fills one LevelTables value with literal numbers, conditions and room arrows, and the
// constructor hands it straight to the base engine::Level. tables() is static because it runs
// before the object exists. sized() comes first and the assignments after it replace parts of what
// it returned.
engine::LevelTables Level2::tables() {
    auto t = engine::LevelTables::sized(2, "torvi2", 54, 29, 37, 5);
    t.flightX = 735;
    t.flightY = 95;

    const auto flag = FlagRef::flag;
    const auto item = [](int i) { return FlagRef::item(i); };
    // The position in this list is the index, so the empty first entry keeps hotspot 1 at index 1.
    // Inserting or removing a row shifts the rows after it.
    t.completion = {
        {},
        {item(2)},              // 1
        {item(3)},              // 2
        {item(4)},              // 3
        {item(8), item(9)},     // 4
        {item(5)},              // 5
        {item(6)},              // 6
        {flag(15)},             // 7
        {},                     // 8: the room animation, never finished
        {item(12), item(13)},   // 9
        {item(14), item(37)},   // 10
        {item(15), item(16)},   // 11
        {item(17)},             // 12
        {item(11)},             // 13
        {item(18)},             // 14
        {item(21)},             // 15
        {flag(1)},              // 16
        {item(22)},             // 17
        {item(19), item(20)},   // 18
        {item(23)},             // 19
        {item(27)},             // 20
        {item(26)},             // 21
        {item(25)},             // 22
        {item(24)},             // 23
        {flag(32)},             // 24
        {item(29)},             // 25
        {item(30)},             // 26
        {item(31)},             // 27
        {item(32)},             // 28
        {flag(26)},             // 29
    };

    // Rows 0 and 1 are empty; the arrows start at row 2. A 1 here must have its label in the same
    // slot of buttonLabels: row 3 has slots 1 and 2 set, with labels "a3" and "a1".
    t.buttons = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    t.buttonLabels = {{}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "a4", "a2", "", ""},
                      {"", "a5", "a3", "", ""}, {"", "", "a4", "", ""}};
    return t;
}

Level2::Level2(platform::ClipRef root, const platform::Services& services)
    : engine::Level(tables(), std::move(root), services) {}

}  // namespace latchkey::levels
