// The save slot: all 16 keys in their order with their exact stored shapes, a round trip through a
// real store, and slots that must be refused because their values do not fit the level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/progress/save_slot.h"
#include "levels/registry.h"
#include "platform/memory_files.h"

namespace latchkey::engine {
namespace {

using platform::StoreValue;

// Checks the save slot from both sides: progressToSlot must write fixed keys and shapes, and
// progressFromSlot must give back the same state, or a fault text and no state. The slot tests
// share one hand-built state of level 1, which has to agree with itself because the reader also
// compares keys with one another. For the refusals, that state becomes a slot, one table row
// damages it, and the whole fault text is compared. The last tests read a level 1 slot against
// level 3 and look at the state level 3 starts with.
ProgressState playedLevel1() {
    const auto tables = levels::tablesOf(1);
    ProgressState s = ProgressState::fresh(tables);
    // Flag 48 is the last flag of level 1, so together with 13 the state also covers the far end
    // of HIT_ID_ARR.
    s.flags.raise(13);
    s.flags.raise(48);
    // Item 11 has three pieces and only the second is raised, which is stored as the row
    // ["",0,1,0].
    s.piecesTaken.at(11).raise(2);
    s.piecesTaken.at(1).raise(1);
    // These are the items of panelOrder below. They must be marked as taken, because the reader
    // refuses a panel item that was never taken.
    for (const int item : {16, 3, 29}) s.piecesTaken.at(item).raise(1);
    s.finishedHotspots.raise(10);
    s.panelOrder = {16, 3, 29};
    // Has to be a hotspot of the room in roomFrame: the reader refuses a close-up that belongs to
    // another room.
    s.openHotspot = 10;
    s.openHotspotDepth = 7;
    s.roomFrame = 3;
    s.piecesHeld = 2;
    s.piecePlaced = true;
    s.started = true;
    s.secondsLeft = 411;
    s.score = 483;
    return s;
}

TEST(SaveSlot, WritesTheSixteenKeysInOrderWithTheirStoredShapes) {
    const StoreValue slot = progressToSlot(playedLevel1());
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so the slot must keep its keys in the order they
    // were written; a sorted object would fail here.
    for (const auto& item : slot.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"SameCount", "SAME_HIT_ARR", "GME_TOPCOUNT", "GME_TOTAL", "GME_FRAME",
                                              "GME_ID", "GME_BTNARR", "GME_ARRAY", "COMPLETE_ARR", "OBJECTTAKE_ARR",
                                              "HIT_ID_ARR", "ZOOM_COMPLETE_ARR", "GME_STARTED", "GME_FINKEY",
                                              "TIMECNT", "Score"}));
    EXPECT_EQ(slot["SAME_HIT_ARR"], true);
    EXPECT_EQ(slot["GME_FINKEY"], false);
    EXPECT_EQ(slot["GME_TOTAL"], 29);
    EXPECT_EQ(slot["GME_ARRAY"], StoreValue::parse("[16,3,29]"));
    // Room frames count from 2, so entries 0 and 1 are empty strings and the four rows are frames
    // 2 to 5. Each row has an empty slot 0 of its own before its four arrows.
    EXPECT_EQ(slot["GME_BTNARR"], StoreValue::parse(R"(["","",["",1,0,0,0],["",1,1,0,0],["",1,1,0,0],["",0,1,0,0]])"));
    // 48 flags and the empty slot 0 make 49 entries, which lets flag 13 sit at index 13.
    EXPECT_EQ(slot["HIT_ID_ARR"].size(), 49u);
    EXPECT_EQ(slot["HIT_ID_ARR"][0], "");
    EXPECT_EQ(slot["HIT_ID_ARR"][13], 1);
    EXPECT_EQ(slot["OBJECTTAKE_ARR"][11], StoreValue::parse(R"(["",0,1,0])"));
    EXPECT_EQ(slot["OBJECTTAKE_ARR"][0], "");
    EXPECT_EQ(slot["ZOOM_COMPLETE_ARR"][6], StoreValue::parse(R"(["",0,0])"));  // hotspot 6 has two conditions
    // Comparing values would let 483.0 pass for 483, so the stored type is checked by itself.
    EXPECT_TRUE(slot["Score"].is_number_integer());
}

// The store's own writing and reading (the bytes of its file), with the file held in memory: the disk
// is the store's tests' concern.
TEST(SaveSlot, RoundTripThroughAStoreKeepsEveryValue) {
    const platform::MemoryFiles files;
    const platform::StoreFolder folder("saves", files);
    const ProgressState saved = playedLevel1();
    {
        // This handle ends with the block, before the same name is opened again below.
        auto store = folder.open("torvi1");
        const StoreValue slot = progressToSlot(saved);
        for (const auto& item : slot.items()) store->set(item.key(), item.value());
        ASSERT_TRUE(store->flush());
    }
    auto reopened = folder.open("torvi1");
    const auto reading = progressFromSlot(reopened->data(), levels::tablesOf(1));
    // Must stop the test on a refusal, since the lines below dereference the state.
    ASSERT_TRUE(reading.state) << reading.fault;
    EXPECT_EQ(progressToSlot(*reading.state), progressToSlot(saved));
    // Compared directly as well: a value that progressToSlot left out would be absent from both
    // slots above and go unnoticed.
    EXPECT_EQ(reading.state->piecesTaken, saved.piecesTaken);
    EXPECT_EQ(reading.state->panelOrder, saved.panelOrder);
}

struct MisshapenSlot {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(StoreValue&)> damage;
    const char* fault;
};

// Counts in the fault texts leave out slot 0: HIT_ID_ARR has 49 entries, and without its last one
// it is reported as 47, not 48. Likewise the row ["",0] has 1 entry where item 11 needs 3.
const std::vector<MisshapenSlot> kMisshapen = {
    {"missing_key", [](StoreValue& s) { s.erase("HIT_ID_ARR"); }, "the key HIT_ID_ARR is missing"},
    {"flag_not_0_or_1", [](StoreValue& s) { s["HIT_ID_ARR"][5] = 2; }, "HIT_ID_ARR is out of range"},
    {"flag_as_boolean", [](StoreValue& s) { s["HIT_ID_ARR"][5] = true; }, "HIT_ID_ARR is not a whole number"},
    {"too_few_flags", [](StoreValue& s) { s["HIT_ID_ARR"].erase(s["HIT_ID_ARR"].size() - 1); }, "HIT_ID_ARR has 47 entries, not 48"},
    {"slot_zero_not_empty", [](StoreValue& s) { s["COMPLETE_ARR"][0] = 0; }, "COMPLETE_ARR is not a list with an empty slot 0"},
    {"piece_row_too_short", [](StoreValue& s) { s["OBJECTTAKE_ARR"][11] = StoreValue::parse(R"(["",0])"); }, "OBJECTTAKE_ARR has 1 entries, not 3"},
    {"room_frame_outside_the_rooms", [](StoreValue& s) { s["GME_FRAME"] = 9; }, "GME_FRAME is out of range"},
    {"open_hotspot_unknown", [](StoreValue& s) { s["GME_TOPCOUNT"] = 26; }, "GME_TOPCOUNT is out of range"},
    {"panel_item_unknown", [](StoreValue& s) { s["GME_ARRAY"] = StoreValue::parse("[30]"); }, "GME_ARRAY is out of range"},
    {"score_as_text", [](StoreValue& s) { s["Score"] = "483"; }, "Score is not a whole number"},
    {"boolean_as_number", [](StoreValue& s) { s["SAME_HIT_ARR"] = 1; }, "SAME_HIT_ARR is not a boolean"},
    {"buttons_wrong_rows", [](StoreValue& s) { s["GME_BTNARR"].erase(2); }, "GME_BTNARR is not a row per room frame after two empty slots"},
    {"total_of_another_level", [](StoreValue& s) { s["GME_TOTAL"] = 37; }, "GME_TOTAL is out of range"},
    // each key well formed, the keys together no state of play
    {"panel_item_twice", [](StoreValue& s) { s["GME_ARRAY"] = StoreValue::parse("[3,3,3,16]"); }, "GME_ARRAY holds item 3 twice"},
    {"panel_item_never_taken", [](StoreValue& s) { s["GME_ARRAY"] = StoreValue::parse("[16,5]"); },
     "GME_ARRAY holds item 5, which was never taken"},
    {"every_arrow_0", [](StoreValue& s) { s["GME_BTNARR"] = StoreValue::parse(R"(["","",["",0,0,0,0],["",0,0,0,0],["",0,0,0,0],["",0,0,0,0]])"); },
     "GME_BTNARR is not the level's arrows"},
    {"closeup_of_another_room", [](StoreValue& s) { s["GME_TOPCOUNT"] = 1; }, "GME_TOPCOUNT is a close-up of another room than GME_FRAME"},
};

class SaveSlotRefuses : public ::testing::TestWithParam<MisshapenSlot> {};

TEST_P(SaveSlotRefuses, AMisshapenSlot) {
    // Built anew for each row, so the row's own damage is the one reason for a refusal.
    StoreValue slot = progressToSlot(playedLevel1());
    GetParam().damage(slot);
    const auto reading = progressFromSlot(slot, levels::tablesOf(1));
    EXPECT_FALSE(reading.state.has_value());
    EXPECT_EQ(reading.fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveSlotRefuses, ::testing::ValuesIn(kMisshapen),
                         [](const ::testing::TestParamInfo<MisshapenSlot>& param) { return std::string(param.param.name); });

// The levels differ in more than one key: level 1 has 48 flags and a total of 29, level 3 has 64
// and 38. Which fault is reported first is left open.
TEST(SaveSlot, ASlotOfOneLevelDoesNotFitAnother) {
    const StoreValue slot = progressToSlot(playedLevel1());
    EXPECT_FALSE(progressFromSlot(slot, levels::tablesOf(3)).state.has_value());
}

TEST(ProgressState, FreshStateFollowsTheLevelTables) {
    const auto tables = levels::tablesOf(3);
    const ProgressState s = ProgressState::fresh(tables);
    EXPECT_EQ(s.flags.count(), 64);
    EXPECT_TRUE(s.finishedHotspots.isSet(7));
    EXPECT_TRUE(s.finishedHotspots.isSet(23));
    EXPECT_TRUE(s.finishedHotspots.isSet(24));
    EXPECT_FALSE(s.finishedHotspots.isSet(8));
    // Frame 2 is the lowest room frame, as frames 0 and 1 are the empty slots of the arrow table.
    EXPECT_EQ(s.roomFrame, 2);
    EXPECT_EQ(s.secondsLeft, 480);
    EXPECT_EQ(s.itemTotal, 38);
    EXPECT_EQ(s.conditionsAtReset.count(), 38);
}

}  // namespace
}  // namespace latchkey::engine
