// The test level's tables: 3 rooms, 12 hotspots, 18 items (item 13 in three pieces, item 18 in two),
// 2 windows, 33 flags. Each item's rule row is one layout of the rule table.
#include "tests/engine/test_level/test_level.h"

namespace latchkey::testlevel {

using engine::FlagRef;
using engine::RuleList;
using engine::RuleRow;

engine::LevelTables TestLevel::tables() {
    auto t = engine::LevelTables::sized(1, "torvi1", 33, 12, 18, 3);
    t.piecesPerItem[13] = 3;
    t.piecesPerItem[18] = 2;
    // Hotspot 2 stays shut until the chest in room 1 has opened.
    t.initialComplete[2] = 1;

    const auto flag = FlagRef::flag;
    const auto item = [](int i) { return FlagRef::item(i); };
    t.completion = {
        {},
        {item(2)},                            // 1 drop
        {item(3)},                            // 2 click to advance
        {item(6)},                            // 3 two steps
        {flag(7)},                            // 4 effect in the room
        {flag(10)},                           // 5 reveal by click
        {item(9)},                            // 6 wheels
        {item(10)},                           // 7 order
        {item(11)},                           // 8 plays on a trigger
        {flag(17)},                           // 9 piece slots
        {flag(31)},                           // 10 offer at once, and the shared pieces
        {flag(25)},                           // 11 group
        {},                                   // 12 sub-clips and lens: never finished
    };

    t.buttons = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    t.buttonLabels = {{}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "", "a2", "", ""}};

    t.rooms = {
        {},
        {1, 4, {1, 2, 3, 4, 20}, {1, 4, 7}},
        {5, 8, {5, 6, 7, 8, 21}, {5}},
        {9, 12, {9, 10, 11, 12}, {17}},
    };

    using L = RuleList;
    t.rules = {
        RuleRow{},
        RuleRow{{}, 1, 1, 1, 1, L{1}, L{1}, L{"a1"}},                                  // 1 ZoomDropRule
        RuleRow{{}, 1, 1, 2, 1, 2, 2, L{23}, L{11}, L{"a1"}, L{25}, L{23, 24}, 1},     // 2 GroupSlotRule
        RuleRow{{}, 1, 1, 2, 1, 2, 2, L{24}, L{11}, L{"a1"}, L{25}, L{23, 24}, 1},     // 3 GroupSlotRule
        RuleRow{{}, 1, 1, 1, 1, L{3}, L{3}, L{"a1"}},                                  // 4 ZoomDropRule
        RuleRow{{}, 1, 1, 1, 1, L{4}, L{3}, L{"a3"}},                                  // 5 ZoomDropRule
        RuleRow{{}, 1, 1, 1, 1, L{9}, L{5}, L{"a1"}},                                  // 6 ZoomDropRule
        RuleRow{{}, 1, 1, 1, 1, L{5, 6}, L{4, 4}, L{"a1", "a1"}},                      // 7 two alternatives
        RuleRow{{}, 1, 1, 1, 2, L{14}, L{21}, L{"a1"}, L{3}},                          // 8 RoomDropRule
        RuleRow{{}, 1, 1, 2, 1, 1, 1, L{18}, L{12}, L{"a1"}, L{"a1"}, 1},              // 9 SubClipDropRule
        RuleRow{{}, 1, 1, 2, 1, 1, 2, L{19}, L{12}, L{"a1"}, L{"a1"}, 2, L{2}},        // 10 NumberedHitRule
        RuleRow{{}, 7, 0, 2, 1, 1, 1, L{21}, L{12}, L{"a1"}, L{"a1"}},                 // 11 PlayReturnRule
        RuleRow{{}},                                                                   // 12 opens window 2
        RuleRow{{}, 1, 2, 1, 1, 1, L{15, 16, 29}, L{"s", "s", "s"}, L{9, 9, 9}, L{"a1", "a1", "a1"}, 17},  // 13
        RuleRow{{}},                                                                   // 14 opens window 1
        RuleRow{{}, 2, 1, 1, L{27}, L{1}, L{"a1"}},                                    // 15 WindowDropRule
        RuleRow{{}, 3, 1, 1, 1, L{30}, L{2}, L{"a3"}, L{28}, L{12}, L{"a1"}},          // 16 ZoomOrWindowRule
        RuleRow{{}, 4, 1, 1, 1, L{20}, L{12}, L{"a1"}},                                // 17 LensDropRule
        RuleRow{{}, 6, 2, 1, 1, 1, L{26, 31}, L{10, 10}, L{"a1", "a1"}},               // 18 SharedPieceRule
    };
    t.sharedPieceHotspot = 10;

    t.windowItems = {0, 14, 12};
    t.windowConsumption = {
        {},
        {{1}, {0}},           // window 1 never uses up its item
        {{0, 2}, {15, "13_3"}},  // window 2: item 15 and piece 3 of item 13 taken
    };

    t.flightX = 745;
    t.flightY = 100;
    t.scripts = testLevelScripts();
    return t;
}

TestLevel::TestLevel(platform::ClipRef root, const platform::Services& services)
    : engine::Level(tables(), std::move(root), services) {}

}  // namespace latchkey::testlevel
