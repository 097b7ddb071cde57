// Level 3's sizes, start values, completion conditions and room arrows.
#include "levels/level3/level3.h"

namespace latchkey::levels {

using engine::FlagRef;

// Builds this level's LevelTables from literal values, which the constructor passes to the base
// engine::Level. Two styles of change follow sized(): single entries of initialComplete are set by
// index, while completion, buttons and buttonLabels are replaced whole.
engine::LevelTables Level3::tables() {
    auto t = engine::LevelTables::sized(3, "torvi3", 64, 38, 38, 4);
    t.flightX = 746;
    t.flightY = 110;
    t.scrollLowerBound = -3000;
    // Closed until a scene script opens them.
    t.initialComplete[7] = 1;
    // These indexes follow the numbering of completion below, so renumbering there must be
    // repeated here: 23 is the entry waiting on item(19).
    t.initialComplete[23] = 1;
    t.initialComplete[24] = 1;

    const auto flag = FlagRef::flag;
    const auto item = [](int i) { return FlagRef::item(i); };
    // Conditions may repeat: flag(9) serves entries 6 and 20, flag(46) serves 12 and 15, and
    // item(4) serves 4 and 26.
    t.completion = {
        {},
        {item(1)},   {item(2)},   {item(3)},   {item(4)},   {item(5)},    // 1-5
        {flag(9)},   {item(6)},   {item(7)},   {item(8)},   {item(9)},    // 6-10
        {item(10)},  {flag(46)},  {item(11)},  {item(12)},  {flag(46)},   // 11-15
        {item(13)},  {item(14)},  {item(15)},  {item(16)},  {flag(9)},    // 16-20
        {item(17)},  {item(18)},  {item(19)},  {item(20)},  {item(21)},   // 21-25
        {item(4)},   {flag(28)},  {flag(40)},  {item(22)},  {item(35)},   // 26-30
        {item(24)},  {flag(33)},  {item(38)},  {item(26)},  {item(27)},   // 31-35
        {item(28)},  {item(29)},  {item(30)},                             // 36-38
    };

    // Kept slot for slot with buttonLabels: row 5 sets only slot 2, whose label is "a3".
    t.buttons = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    t.buttonLabels = {{}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "a4", "a2", "", ""},
                      {"", "", "a3", "", ""}};
    return t;
}

Level3::Level3(platform::ClipRef root, const platform::Services& services)
    : engine::Level(tables(), std::move(root), services) {}

}  // namespace latchkey::levels
