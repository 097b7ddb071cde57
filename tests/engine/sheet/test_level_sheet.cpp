// The level sheet reader: a small sound sheet reads into tables that pass validateTables, and each
// fault of a table of broken sheets is refused with one message naming the file, the line and the
// element.
#include <gtest/gtest.h>

#include <string>

#include "engine/sheet/level_sheet.h"

namespace latchkey::engine {
namespace {

const std::string kSheet = R"({
  "level": 1,
  "store": "s1", "glow": { "color": "#00ff00", "alpha": 1, "blur": 8, "strength": 5, "quality": 1 },
  "counts": { "flags": 6, "hotspots": 2, "items": 3, "rooms": 2 },
  "completion": { "1": [1], "2": [{ "item": 2 }] },
  "arrows": { "a1": { "right": "a2" }, "a2": { "left": "a1" } },
  "rooms": {
    "a1": { "hotspots": [1, 1], "setups": [1], "items": [3] },
    "a2": { "hotspots": [2, 2], "setups": [2] }
  },
  "windows": { "1": { "item": 1, "usedUpWhen": ["never"] } },
  "rules": [
    { "zoomDrop": { "item": 2, "flag": 1, "hotspot": 1, "label": "a1" } },
    { "windowDrop": { "item": 3, "flag": 2, "window": 1, "label": "a1" } }
  ],
  "puzzles": { "lock": { "kind": "wheels", "data": { "id": 2, "positions": 4, "target": [1, 2] } } },
  "scripts": {
    "hotspots": {
      "1": { "closed": { "variant": "picture", "state": { "set": [1] } }, "closeup": { "variant": "drop", "flag": 1, "offer": [2] } },
      "2": { "closeup": { "variant": "puzzlePanel", "flag": 3, "widget": "lock", "offer": [2] } }
    },
    "windows": { "1": { "states": { "a1": ["stop", { "setFlag": 4 }] } } }
  }
}
)";

// Hands the text over as a sheet of one file. The name given here is the "sheet.json" that the
// expected messages begin with.
LevelSheetResult read(const std::string& text) { return readLevelSheet({{"sheet.json", text}}); }

TEST(LevelSheet, ASoundSheetReadsIntoItsTables) {
    const LevelSheetResult result = read(kSheet);
    // Must stop the test when the sheet is refused, since the next line dereferences the tables;
    // the reader's message is printed as the reason.
    ASSERT_TRUE(result.tables) << result.error;
    const LevelTables& t = *result.tables;
    EXPECT_EQ(t.storeName, "s1");
    // Room a1 is frame 2 and a2 is frame 3, because room frames count from 2. The single "arrows"
    // section fills two tables: this one holds where an arrow leads, and buttons below holds 1 for
    // an arrow that shows.
    EXPECT_EQ(t.buttonLabels.at(2)[Arrow::Right], "a2");
    EXPECT_EQ(t.buttons.at(3)[Arrow::Left], 1);
    // The rule table is indexed by item, not by the position in the sheet's "rules" list: the
    // first entry there names item 2 and the second item 3. readRule turns the stored row back
    // into its typed rule, so the check covers writing the row as well as reading it.
    EXPECT_EQ(ruleName(readRule(t.rules.at(2)).rule), "ZoomDropRule");
    EXPECT_EQ(ruleName(readRule(t.rules.at(3)).rule), "WindowDropRule");
    // The sheet has no rule for item 1, yet the table must still hold a row for it that can be
    // read.
    EXPECT_EQ(ruleName(readRule(t.rules.at(1)).rule), "NotDraggable") << "an item without a rule is not dragged";
    // The one "usedUpWhen" entry of window 1 gives a list of one kind.
    EXPECT_EQ(t.windowConsumption.at(1).consumeKinds, std::vector<int>{1});
    // The sheet gives this close-up only a variant, a flag, a widget and an offer, so the states
    // counted here come from the variant and not from the sheet.
    EXPECT_EQ(t.scripts.hotspots.at(2).closeup.states.size(), 4u) << "the puzzle panel's four states";
    // "#00ff00" has no alpha digits and reads as opaque, hence the 255 at the end of the colour.
    // The alpha of the glow is a separate value, the 1 that follows. The single "blur" of 8 fills
    // both directions.
    const platform::Glow green{{0, 255, 0, 255}, 1, 8, 8, 5, 1};
    EXPECT_EQ(t.glow, green) << "the sheet's highlight, blurred alike both ways";
}

// One edit that turns the sound sheet into a faulty one, with the message it must be refused with.
struct BrokenSheet {
    // Used as the test's name, so it must be unique and made of letters, digits and underscores.
    const char* name;
    const char* find;     // a piece of the sound sheet
    const char* replace;  // what it becomes
    // Compared as a whole, so a change to the reader's wording, or a new variant, widget or rule
    // layout in its "known" lists, has to be made here too.
    const char* message;
};

class BrokenSheets : public ::testing::TestWithParam<BrokenSheet> {};

TEST_P(BrokenSheets, AreRefusedWithOneMessage) {
    const BrokenSheet& c = GetParam();
    // A copy for each case, so no edit carries over into the next.
    std::string text = kSheet;
    const auto at = text.find(c.find);
    // Without this stop, a piece that is no longer in the sheet would make replace throw
    // out_of_range on npos; this way the test fails and prints the piece it looked for.
    ASSERT_NE(at, std::string::npos) << c.find;
    // Only the matched piece is cut out, and the new text may be longer, shorter or empty, as in
    // the case that drops the completion of hotspot 2.
    text.replace(at, std::string(c.find).size(), c.replace);
    const LevelSheetResult result = read(text);
    EXPECT_FALSE(result.tables);
    // A refusal must come with exactly one message: a second fault reported along with the first
    // would fail the comparison.
    EXPECT_EQ(result.error, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSheets,
    ::testing::Values(
        BrokenSheet{"unknownKey", R"("setups": [2])", R"("setup": [2])",
                    "sheet.json: line 9: /rooms/a2/setup: unknown key \"setup\" (known here: \"hotspots\", \"setups\", "
                    "\"items\")"},
        BrokenSheet{"wrongType", R"("flag": 1, "offer")", R"("flag": "1", "offer")",
                    "sheet.json: line 19: /scripts/hotspots/1/closeup/flag: expected a flag number, found the text "
                    "\"1\""},
        BrokenSheet{"outOfRange", R"("positions": 4)", R"("positions": 400)",
                    "sheet.json: line 16: /puzzles/lock/data/positions: the number 400 is outside 1..100"},
        BrokenSheet{"danglingHotspot", R"("hotspot": 1, "label")", R"("hotspot": 3, "label")",
                    "sheet.json: line 13: /rules/0/zoomDrop/hotspot: hotspot 3 does not exist (the level has "
                    "hotspots 1..2)"},
        BrokenSheet{"danglingItem", R"("items": [3])", R"("items": [4])",
                    "sheet.json: line 8: /rooms/a1/items/0: item 4 does not exist (the level has items 1..3)"},
        BrokenSheet{"danglingFlag", R"({ "setFlag": 4 })", R"({ "setFlag": 7 })",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/1/setFlag: flag 7 does not exist (the level "
                    "has flags 1..6)"},
        BrokenSheet{"danglingPiece", R"("2": [{ "item": 2 }])", R"("2": [{ "item": 2, "piece": 2 }])",
                    "sheet.json: line 5: /completion/2/0/piece: the number 2 is outside 1..1"},
        BrokenSheet{"danglingRoomLabel", R"("right": "a2")", R"("right": "a3")",
                    "sheet.json: line 6: /arrows/a1/right: the room \"a3\" does not exist (the level has rooms a1..a2)"},
        BrokenSheet{"danglingWindow", R"("window": 1, "label")", R"("window": 2, "label")",
                    "sheet.json: line 14: /rules/1/windowDrop/window: window 2 does not exist (the level has windows "
                    "1..1)"},
        BrokenSheet{"unknownVariant", R"("variant": "drop")", R"("variant": "dropp")",
                    "sheet.json: line 19: /scripts/hotspots/1/closeup/variant: unknown variant \"dropp\" (known for "
                    "clips: \"drop\", \"clickToAdvance\", \"twoSteps\", \"effectInRoom\", \"revealByClick\", "
                    "\"offerAtOnce\", \"playsOnTrigger\", \"puzzlePanel\", \"clueView\", \"roomAnimation\", \"doneLook\", \"roomSequel\")"},
        BrokenSheet{"unknownWidget", R"("kind": "wheels")", R"("kind": "dials")",
                    "sheet.json: line 16: /puzzles/lock/kind: unknown widget \"dials\" (known: \"wheels\", \"order\", \"tileSwap\", \"matchingBoard\", \"pictureBoard\")"},
        BrokenSheet{"unknownPuzzle", R"("widget": "lock")", R"("widget": "key")",
                    "sheet.json: line 20: /scripts/hotspots/2/closeup/widget: unknown puzzle \"key\" (not in "
                    "\"puzzles\")"},
        BrokenSheet{"unknownStep", R"(["stop", )", R"(["halt", )",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/0: unknown step \"halt\""},
        BrokenSheet{"unknownHook", R"({ "setFlag": 4 })", R"({ "hook": "exit" })",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/1/hook: unknown hook \"exit\" (the level "
                    "registers none of that name)"},
        BrokenSheet{"unknownLayout", R"({ "zoomDrop")", R"({ "zoomDrip")",
                    "sheet.json: line 13: /rules/0/zoomDrip: unknown rule layout \"zoomDrip\" (known: "
                    "\"notDraggable\", \"zoomDrop\", \"roomDrop\", \"pieceSlot\", \"subClipDrop\", \"groupSlot\", "
                    "\"numberedHit\", \"windowDrop\", \"zoomOrWindow\", \"lensDrop\", \"sharedPiece\", "
                    "\"playReturn\")"},
        BrokenSheet{"twoRulesForOneItem", R"("item": 3, "flag": 2)", R"("item": 2, "flag": 2)",
                    "sheet.json: line 14: /rules/1/windowDrop/item: item 2 has a rule already"},
        BrokenSheet{"hotspotWithoutCompletion", R"(, "2": [{ "item": 2 }])", "",
                    "sheet.json: line 5: /completion: hotspot 2 has no completion (give [] for one never finished)"},
        BrokenSheet{"keyGivenTwice", R"("store": "s1",)", R"("store": "s1", "store": "s2",)",
                    "sheet.json: line 3, column 18: the key \"store\" is given twice"},
        BrokenSheet{"roomStateTakesTheZoom", R"("2": { "closeup")", R"("2": { "room": { "states": { "a2": ["stop"] } }, "closeup")",
                    "sheet.json: line 20: /scripts/hotspots/2/room: \"a2\" of the hotspot itself is its zoomed state, the "
                    "engine's own"},
        BrokenSheet{"closedAndRoomStates", R"("1": { "closed")", R"("1": { "room": { "states": {} }, "closed")",
                    "sheet.json: line 19: /scripts/hotspots/1/room: a hotspot draws its closed state either on its room "
                    "picture (\"closed\") or on itself (\"room\"), not both"},
        BrokenSheet{"glowNotAColour", R"("#00ff00")", R"("green")",
                    "sheet.json: line 3: /glow/color: \"green\" is not a colour (\"#rgb\", \"#rrggbb\" or "
                    "\"#rrggbbaa\")"},
        BrokenSheet{"glowAlphaAboveOne", R"("alpha": 1, "blur")", R"("alpha": 1.5, "blur")",
                    "sheet.json: line 3: /glow/alpha: the number 1.5 is outside 0..1"},
        // A number key with a long tail after a letter: refused, never counted on past the letter.
        BrokenSheet{"hotspotKeyNotANumber", R"("1": { "closed")", R"("1x99999999999": { "closed")",
                    "sheet.json: line 19: /scripts/hotspots/1x99999999999: the key \"1x99999999999\" is not a hotspot "
                    "of the level (1..2)"},
        // A fault of the sheet as a whole, with no element of its own to name.
        BrokenSheet{"sectionMissing", R"("counts")", R"("pieces")",
                    "sheet.json: line 1: the sheet: the key \"counts\" is missing"},
        BrokenSheet{"tablesThatDoNotHoldTogether", R"("hotspots": [2, 2])", R"("hotspots": [1, 2])",
                    "sheet.json: the tables do not hold together: room 2: hotspots 1..2 overlap those of room 1"},
        // A store is the save slot's file name: a plain name, never a path out of the data folder.
        BrokenSheet{"storeThatIsAPath", R"("store": "s1")", R"("store": "../escape")",
                    "sheet.json: line 3: /store: the store \"../escape\" is not a plain name (letters, digits, \"_\" "
                    "and \"-\": it names the save slot's file)"},
        BrokenSheet{"storeWithASlash", R"("store": "s1")", R"("store": "s/1")",
                    "sheet.json: line 3: /store: the store \"s/1\" is not a plain name (letters, digits, \"_\" "
                    "and \"-\": it names the save slot's file)"},
        // States that go to one another run each other's steps at once, without end: refused, whichever
        // way they go (a stop, a play, through a branch, in a variant's replaced states).
        BrokenSheet{"statesThatGoToEachOther", R"("a1": ["stop", { "setFlag": 4 }])",
                    R"("a1": [{ "gotoStop": "a2" }], "a2": [{ "gotoStop": "a1" }])",
                    "sheet.json: line 22: /scripts/windows/1: its states go to one another without end: a1 -> a2 -> "
                    "a1 (each runs the next one's steps as it goes there)"},
        BrokenSheet{"statesThatPlayRound", R"("a1": ["stop", { "setFlag": 4 }])",
                    R"("a1": ["stop"], "a2": [{ "gotoPlay": "a4" }],)"
                    R"( "a4": [{ "if": { "set": [1] }, "then": [{ "gotoPlay": "a2" }] }])",
                    "sheet.json: line 22: /scripts/windows/1: its states go to one another without end: a2 -> a4 -> "
                    "a2 (each runs the next one's steps as it goes there)"},
        BrokenSheet{"replacedStatesThatGoToEachOther", R"("variant": "drop", "flag": 1, "offer": [2] })",
                    R"("variant": "drop", "flag": 1, "offer": [2],)"
                    R"( "replace": { "a1": [{ "gotoStop": "a3" }], "a3": [{ "gotoStop": "a1" }] } })",
                    "sheet.json: line 19: /scripts/hotspots/1/closeup: its states go to one another without end: a1 "
                    "-> a3 -> a1 (each runs the next one's steps as it goes there)"},
        BrokenSheet{"aStateThatGoesAwayAndBack", R"("a1": ["stop", { "setFlag": 4 }])",
                    R"("a1": [{ "gotoStop": "a2" }, { "gotoStop": "a1" }])",
                    "sheet.json: line 22: /scripts/windows/1: its states go to one another without end: a1 -> a1 "
                    "(each runs the next one's steps as it goes there)"},
        BrokenSheet{"anEmptyPath", R"({ "setFlag": 4 })", R"({ "hide": "" })",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/1/hide: an empty path names no clip (a path is "
                    "child names, \"..\", \"@room\" or \"@level\" joined by \"/\")"},
        BrokenSheet{"aPathWithAnEmptyPart", R"({ "setFlag": 4 })", R"({ "on": "lid//knob", "do": ["stop"] })",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/1/on: the path \"lid//knob\" has an empty part"},
        BrokenSheet{"anEmptyLabel", R"({ "setFlag": 4 })", R"({ "gotoStop": "" })",
                    "sheet.json: line 22: /scripts/windows/1/states/a1/1/gotoStop: a label cannot be empty"},
        BrokenSheet{"anEmptyStateLabel", R"("a1": ["stop", { "setFlag": 4 }])", R"("": ["stop"])",
                    "sheet.json: line 22: /scripts/windows/1/states/: a label cannot be empty"},
        BrokenSheet{"anEmptyRuleLabel", R"("hotspot": 1, "label": "a1")", R"("hotspot": 1, "label": "")",
                    "sheet.json: line 13: /rules/0/zoomDrop/label: a label cannot be empty"},
        BrokenSheet{"anArrowToItsOwnRoom", R"("right": "a2")", R"("right": "a1")",
                    "sheet.json: line 6: /arrows/a1/right: the arrow leads from a1 to a1 itself"},
        BrokenSheet{"aLooseItemListedTwice", R"("items": [3])", R"("items": [3, 3])",
                    "sheet.json: line 8: /rooms/a1/items/1: item 3 lies loose in room a1 already"},
        BrokenSheet{"aLooseItemInTwoRooms", R"("setups": [2] })", R"("setups": [2], "items": [3] })",
                    "sheet.json: line 9: /rooms/a2/items/0: item 3 lies loose in room a1 already"},
        BrokenSheet{"aFlightFarOffTheStage", R"("store": "s1",)",
                    R"("store": "s1", "flight": { "x": 9223372036854775808, "y": 90 },)",
                    "sheet.json: line 3: /flight/x: the number 9.22337e+18 is outside -10000..10000"},
        BrokenSheet{"aScrollBoundFarOff", R"("store": "s1",)", R"("store": "s1", "scrollLowerBound": -1e300,)",
                    "sheet.json: line 3: /scrollLowerBound: the number -1e+300 is outside -10000..10000"}),
    [](const ::testing::TestParamInfo<BrokenSheet>& param) { return std::string(param.param.name); });

// The search for states that go round keeps its own stack: a chain of many thousands of states reads,
// and the round it makes when its last goes back to its first is found.
TEST(LevelSheet, AVeryLongChainOfStatesIsSearchedWithoutOverflow) {
    // Large enough that a search making one nested call per state would need 100000 calls on the
    // stack at once.
    constexpr int kStates = 100000;
    // Builds the states s1 to s100000, puts them in place of window 1's only state and reads the
    // sheet. The argument decides whether the last state stops or goes back to s1.
    const auto chain = [](bool round) {
        std::string states;
        for (int k = 1; k <= kStates; ++k) {
            // The state to go to, or 0 for none. Each state before the last goes to the next; the
            // last gives 1 in the round chain and 0 in the straight one, where 0 makes it a plain
            // "stop".
            const int to = k < kStates ? k + 1 : (round ? 1 : 0);
            // For k = 1 this adds "s1": [{ "gotoStop": "s2" }]. The comma goes before each state
            // but the first, so the list does not end in one, which JSON would refuse.
            states += (k > 1 ? ", " : "") + ("\"s" + std::to_string(k) + "\": [") +
                      (to ? "{ \"gotoStop\": \"s" + std::to_string(to) + "\" }" : std::string("\"stop\"")) + "]";
        }
        std::string text = kSheet;
        // Has to match the state in kSheet to the letter. The find below is not checked, so a
        // mismatch would make replace throw.
        const std::string find = R"("a1": ["stop", { "setFlag": 4 }])";
        text.replace(text.find(find), find.size(), states);
        return read(text);
    };
    // The straight chain is just as long and has to be accepted, which shows that length alone is
    // no fault.
    const LevelSheetResult straight = chain(false);
    EXPECT_TRUE(straight.tables) << straight.error;
    const LevelSheetResult round = chain(true);
    EXPECT_FALSE(round.tables);
    // The message lists the states of the round in order, a text far too long to write out, so
    // only its beginning and its end are checked. The end has to come back to s1, the state it
    // began with.
    EXPECT_NE(round.error.find("its states go to one another without end: s1 -> s2 -> s3 -> "), std::string::npos);
    EXPECT_NE(round.error.find(" -> s100000 -> s1 (each runs"), std::string::npos);
}

// A sheet may be spread over several files, but a section given in two of them is refused and not
// merged, even when the second is an empty list as here. The message names the later file with its
// line and the file that had the section first.
TEST(LevelSheet, EachSectionBelongsToOneFile) {
    const LevelSheetResult result = readLevelSheet({{"a.json", kSheet}, {"b.json", "{\n  \"rules\": []\n}\n"}});
    EXPECT_EQ(result.error, "b.json: line 2: the section \"rules\" is given in a.json too");
}

}  // namespace
}  // namespace latchkey::engine
