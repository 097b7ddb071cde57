// What each part of a level may read and write, as the dead-end search's reduction relies on it: a
// part left out of what it touches would let the search skip an order that matters.
#include <gtest/gtest.h>

#include "engine/progress/footprint.h"
#include "engine/tables/scene_script.h"
#include "engine/widgets/wheel_puzzle.h"
#include "levels/registry.h"

namespace latchkey::engine {
namespace {

using Kind = ProgressRef::Kind;
using namespace script;

ProgressRef flag(int f) { return {Kind::Flag, f, 0}; }
ProgressRef taken(int item, int piece = 1) { return {Kind::Taken, item, piece}; }
ProgressRef held(int item) { return {Kind::Held, item, 0}; }
ProgressRef finished(int hotspot) { return {Kind::Complete, hotspot, 0}; }

const PartFootprint& partNamed(const LevelFootprint& footprint, const std::string& name) {
    for (const PartFootprint& part : footprint.parts)
        if (part.name == name) return part;
    ADD_FAILURE() << "no part " << name;
    static const PartFootprint none;
    return none;
}

// A room of four hotspots and a loose item, each hotspot doing one thing the footprints must see.
LevelTables smallLevel() {
    LevelTables t = LevelTables::sized(1, "footprints", 12, 4, 5, 1);
    t.rooms = Numbered<RoomTable>::of({RoomTable{1, 4, {1, 2, 3, 4}, {5}}});
    t.completion = Numbered<std::vector<FlagRef>>::of({{FlagRef::flag(1)}, {FlagRef::item(2)}, {}, {}});
    // 1: once flag 2 is set a tap sets flag 1 and offers item 2; a second state uses item 3 up.
    t.scripts.hotspots[1].closeup = ClipScript{{{"a1", {when(isSet(2), {setFlag(1), offer({2})})}}, {"a2", {splice(3)}}}};
    // 2: lights the lamp of hotspot 3 from its own flag, and opens hotspot 4 again.
    t.scripts.hotspots[2].closeup = ClipScript{{{"a1", {setFlag(6), on("@room/m3", {gotoStop("lit")}), clearComplete(4)}}}};
    t.scripts.hotspots[3].closed = {when(isSet(7), {show("m3_2")})};
    // 4: the exit, whose C++ step runs with the level's end; a wheel puzzle gated on flag 8.
    WheelPuzzle wheels;
    wheels.gateFlags = {8};
    wheels.setFlag = 9;
    wheels.item = 4;
    t.scripts.hotspots[4].closeup =
        ClipScript{{{"a1", {widget(wheelWidget(wheels))}}, {"a3", {hook("exit"), levelEnd(true)}}}};
    return t;
}

TEST(ProgressFootprint, EachPartReadsAndWritesWhatItsScriptsAndCompletionTouch) {
    const LevelFootprint footprint = footprintOf(smallLevel());

    const PartFootprint& offering = partNamed(footprint, "m1");
    for (const ProgressRef& ref : {flag(1), taken(2), held(2), held(3), finished(1)})
        EXPECT_TRUE(offering.writes.count(ref)) << ref.name();
    EXPECT_TRUE(offering.reads.count(flag(2)));
    EXPECT_FALSE(offering.writes.count(flag(2)));

    // Taking item 2 finishes hotspot 2: whoever gives the item may finish it.
    EXPECT_TRUE(offering.writes.count(finished(2)));

    const PartFootprint& lamp = partNamed(footprint, "m2");
    EXPECT_TRUE(lamp.writes.count(finished(4)));
    EXPECT_TRUE(footprint.reopened.count(4));
    // What hotspot 2 does to hotspot 3's clips makes hotspot 3 depend on what 2 touches.
    EXPECT_TRUE(partNamed(footprint, "m3").reads.count(flag(6)));

    const PartFootprint& exit = partNamed(footprint, "m4");
    EXPECT_FALSE(exit.everything) << "a hook run with the level's end touches nothing after it";
    EXPECT_TRUE(exit.reads.count(flag(8)));
    EXPECT_TRUE(exit.writes.count(flag(9)));
    EXPECT_TRUE(exit.writes.count(held(4)));
    EXPECT_TRUE(exit.writes.count(ProgressRef::levelEnd()));

    const PartFootprint& loose = partNamed(footprint, "item 5");
    EXPECT_EQ(loose.writes, (std::set<ProgressRef>{taken(5), held(5)}));
}

TEST(ProgressFootprint, AHookWithoutTheLevelsEndTouchesEverything) {
    LevelTables t = smallLevel();
    t.scripts.hotspots[3].closed = {hook("unknown")};
    EXPECT_TRUE(partNamed(footprintOf(t), "m3").everything);
}

// Level 1's item rules: each drop is a part of its own, needing its item, reading what its target
// shows and writing the rule's flag; alternatives on one target are one drop.
TEST(ProgressFootprint, EachDropIsAPartThatNeedsItsItem) {
    const LevelTables tables = levels::tablesOf(1);
    const LevelFootprint footprint = footprintOf(tables);
    const int clock = footprint.partOfClip(1);
    ASSERT_GE(clock, 0);
    const int key = footprint.partOfDrop(1, clock);  // the clock key wound into the cuckoo clock
    ASSERT_GE(key, 0);
    const PartFootprint& drop = footprint.parts[static_cast<std::size_t>(key)];
    EXPECT_EQ(drop.needsItem, 1);
    EXPECT_TRUE(drop.reads.count(held(1)));
    EXPECT_TRUE(drop.writes.count(flag(1)));
    EXPECT_TRUE(drop.writes.count(held(1)));
    EXPECT_TRUE(drop.reads.count(flag(2))) << "the clock's close-up reads flag 2, so the drop does";
    EXPECT_FALSE(drop.reads.count(held(2))) << "what the target offers is not the drop's business";
    EXPECT_TRUE(footprint.parts[static_cast<std::size_t>(clock)].reads.count(flag(1)));

    const int medallion = footprint.partOfClip(13);
    int drops = 0;
    for (const PartFootprint& part : footprint.parts) drops += part.on == medallion && part.needsItem == 11 ? 1 : 0;
    EXPECT_EQ(drops, 1);
    const PartFootprint& window = partNamed(footprint, "window 1");
    EXPECT_GT(window.needsItem, 0);
    EXPECT_TRUE(window.writes.count({Kind::LeftOpen, 1, 0})) << "closing it once its item is used up is its step";
}

}  // namespace
}  // namespace latchkey::engine
