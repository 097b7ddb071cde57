// The registry of puzzle widget kinds: a sheet names a kind and gives its data; an unknown kind and
// data a kind refuses are reported at the place they stand, and a widget built with data that does
// not fit the level is found by validateTables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/matching_board.h"
#include "engine/widgets/order_puzzle.h"
#include "engine/widgets/puzzle_widget.h"
#include "engine/sheet/node.h"
#include "engine/sheet/table_check.h"
#include "engine/widgets/tile_swap_puzzle.h"
#include "engine/widgets/wheel_puzzle.h"

namespace latchkey::engine {
namespace {

// The first number is the count of flags and the third the count of items: the messages expected
// below speak of flags 1..20 and items 1..12.
const SheetSizes kSizes{20, 10, 12, 2, 1};

// One row is one read. For sound data both pointer and message are empty; otherwise they are the
// exact place and text of the fault that must be thrown.
struct ReadCase {
    const char* name;
    const char* kind;
    const char* data;
    const char* pointer;  // "" when the data is sound
    const char* message;
};

class WidgetRead : public ::testing::TestWithParam<ReadCase> {};

// Both outcomes run through one body. Data that should be refused but is read fails at the
// empty-pointer check after the read; sound data that is refused lands in the catch, where its
// message differs from the empty one expected.
TEST_P(WidgetRead, RefusesAtThePlaceOfTheFault) {
    const ReadCase& c = GetParam();
    const SheetJson kind = c.kind;
    const SheetJson data = SheetJson::parse(c.data);
    try {
        const WidgetPtr widget = readWidget(SheetNode(kind, "/kind", kSizes), SheetNode(data, "/data", kSizes));
        // A null widget has to stop the test here, because the next line calls it.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->kind(), c.kind);
        EXPECT_STREQ(c.pointer, "") << "read without a fault";
    } catch (const SheetFault& fault) {
        EXPECT_EQ(fault.pointer, c.pointer);
        EXPECT_EQ(fault.message, c.message);
    }
}

// Pointers count list entries from 0, so the 5 in [1, 5] stands at /data/target/1. An unknown key
// is reported at the key, a missing one at the object that lacks it. The sound picture board sits
// right on the limit: two figures from flag 19 take 19 and 20, the last flag there is. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WidgetRead,
    ::testing::Values(
        ReadCase{"wheels", "wheels", R"({"id": 3, "positions": 4, "target": [1, 4], "gate": 20})", "", ""},
        ReadCase{"order", "order", R"({"id": 3, "buttons": 4, "sequence": [3, 1], "highlight": "frameTwo"})", "", ""},
        ReadCase{"unknownKind", "slider", R"({})", "/kind", "unknown widget \"slider\" (known: \"wheels\", \"order\", \"tileSwap\", \"matchingBoard\", \"pictureBoard\")"},
        ReadCase{"unknownKey", "wheels", R"({"id": 3, "target": [1], "gates": 2})", "/data/gates",
                 "unknown key \"gates\" (known here: \"id\", \"positions\", \"target\", \"separateDisplays\", \"gate\", "
                 "\"item\", \"setFlag\", \"successLabel\", \"positionsFromFrames\", \"successDelay\", \"keepArmed\")"},
        ReadCase{"targetPastPositions", "wheels", R"({"id": 3, "positions": 4, "target": [1, 5]})", "/data/target/1",
                 "the number 5 is outside 1..4"},
        ReadCase{"noTargets", "wheels", R"({"id": 3, "target": []})", "/data/target",
                 "a wheel puzzle needs 1 to 20 targets"},
        ReadCase{"gateNoFlag", "wheels", R"({"id": 3, "target": [1], "gate": 21})", "/data/gate",
                 "flag 21 does not exist (the level has flags 1..20)"},
        ReadCase{"gateOfTwoClues", "wheels", R"({"id": 3, "target": [1], "gate": [4, 20]})", "", ""},
        ReadCase{"gateListNoFlag", "wheels", R"({"id": 3, "target": [1], "gate": [4, 21]})", "/data/gate/1",
                 "flag 21 does not exist (the level has flags 1..20)"},
        ReadCase{"usedUpNoItem", "order", R"({"id": 3, "buttons": 2, "sequence": [1], "item": 13})", "/data/item",
                 "item 13 does not exist (the level has items 1..12)"},
        ReadCase{"buttonsMissing", "order", R"({"id": 3, "sequence": [1]})", "/data",
                 "the key \"buttons\" is missing"},
        ReadCase{"wrongType", "order", R"({"id": "3", "buttons": 2, "sequence": [1]})", "/data/id",
                 "expected a whole number, found the text \"3\""},
        ReadCase{"unknownHighlight", "order", R"({"id": 3, "buttons": 2, "sequence": [1], "highlight": "blink"})",
                 "/data/highlight", "unknown highlight \"blink\" (known: \"glow\", \"glow2\", \"frameTwo\")"},
        ReadCase{"tileSwap", "tileSwap", R"({"id": 12, "columns": 2, "rows": 2, "solved": [2, 4, 1, 3], "gate": 5})", "",
                 ""},
        ReadCase{"tilesWithoutAFaceEach", "tileSwap", R"({"id": 12, "columns": 3, "rows": 3, "solved": [2, 4, 1, 3]})",
                 "/data/solved", "needs one face for each of the 9 tiles"},
        ReadCase{"matchingBoard", "matchingBoard", R"({"id": 22, "pairs": [1, 2, 2, 1], "setFlag": 20})", "", ""},
        ReadCase{"pictureBoard", "pictureBoard", R"({"figures": ["stone", "deer"], "firstFlag": 19, "doneFlag": 18})",
                 "", ""},
        ReadCase{"figuresPastTheFlags", "pictureBoard", R"({"figures": ["stone", "deer"], "firstFlag": 21})",
                 "/data/firstFlag", "flag 21 does not exist (the level has flags 1..20)"},
        ReadCase{"anOddBoard", "matchingBoard", R"({"id": 22, "pairs": [1, 2, 1]})", "/data/pairs",
                 "a matching board needs an even number of cards, 2 to 200"}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

// Widgets built in C++ (not read from a sheet) are checked with the tables they run in.
TEST(WidgetCheck, DataThatDoesNotFitTheLevelIsAFaultOfTheTables) {
    // The level has 5 flags and 2 items, which are the upper limits named in the messages below.
    auto t = LevelTables::sized(1, "store", 5, 1, 2, 1);
    // These tables are filled in so that the check has nothing else to report. The whole list of
    // faults is compared, so a gap left here would show up as an extra entry.
    t.completion = Numbered<std::vector<FlagRef>>(1);
    t.buttons = ByRoomFrame<ButtonRow>(1);
    t.buttonLabels = ByRoomFrame<ButtonLabelRow>(1);
    t.rooms = Numbered<RoomTable>::of({{1, 1, {1}, {}}});
    WheelPuzzle wheels;
    wheels.id = 1;
    wheels.positions = 3;
    // The faulty values here lie one past their limits: target 4 of 3 positions, flag 6 of 5,
    // button 3 of 2 and item 3 of 2. Target 1 and button 1 are sound and must not be reported.
    wheels.target = {1, 4};
    wheels.gateFlags = {6};
    OrderPuzzle order;
    order.id = 2;
    order.buttons = 2;
    order.sequence = {1, 3};
    order.item = 3;
    // The widgets go straight into the tables, so no sheet reader has refused their data
    // beforehand. The state "a2" they stand in is named in the messages.
    t.scripts.hotspots[1].closeup = {{{"a2", {script::wheels(wheels), script::order(order)}}}};
    const std::vector<std::string> faults = validateTables(t);
    // The order matters: faults follow the order of the widgets in the state, and within the order
    // puzzle the button comes before the item. The range for items starts at 0 while the one for
    // flags starts at 1.
    const std::vector<std::string> expected{
        "script of m1 close-up at a2: wheel target 4 is outside 1..3",
        "script of m1 close-up at a2: gate flag 6 is outside 1..5",
        "script of m1 close-up at a2: order button 3 is outside 1..2",
        "script of m1 close-up at a2: item 3 is outside 0..2",
    };
    EXPECT_EQ(faults, expected);
}

// What only the tables can tell: faces that swaps can never reach, pairs that cannot all be made.
TEST(WidgetCheck, PicturePuzzlesThatCannotBeSolvedAreFaultsOfTheTables) {
    // The level is the same as in the test above, again so that just the two puzzles can be at
    // fault.
    auto t = LevelTables::sized(1, "store", 5, 1, 2, 1);
    t.completion = Numbered<std::vector<FlagRef>>(1);
    t.buttons = ByRoomFrame<ButtonRow>(1);
    t.buttonLabels = ByRoomFrame<ButtonLabelRow>(1);
    t.rooms = Numbered<RoomTable>::of({{1, 1, {1}, {}}});
    TileSwapPuzzle tiles;
    tiles.id = 1;
    tiles.startFaces = {1, 2, 3, 4};
    // Face 3 occurs twice and face 4 is gone. A swap exchanges two faces and creates none, so from
    // 1, 2, 3, 4 this cannot be reached, although each number is a valid face by itself.
    tiles.solvedFaces = {1, 2, 3, 3};
    MatchingBoard board;
    board.id = 2;
    // The halves are 1, 1 and 1, 2. A pair takes one card from each half, so the second 1 of the
    // first half finds no partner and the 2 has none either. The count of cards is even, so that
    // rule does not catch it.
    board.pairs = {1, 1, 1, 2};
    t.scripts.hotspots[1].closeup = {{{"a2", {script::tileSwap(tiles), script::matchingBoard(board)}}}};
    const std::vector<std::string> expected{
        "script of m1 close-up at a2: the solved faces are not the start faces rearranged, so no swaps can reach them",
        "script of m1 close-up at a2: each pair value must be held by exactly one card of each half of the board",
    };
    // One fault per puzzle is expected: the board with value 1 held twice and value 2 missing in
    // its first half still gives a single message.
    EXPECT_EQ(validateTables(t), expected);
}

}  // namespace
}  // namespace latchkey::engine
