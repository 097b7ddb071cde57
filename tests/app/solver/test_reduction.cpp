// The dead-end search's reduction on a small level: which parts own a step, which steps wait.
#include <gtest/gtest.h>

#include "app/solver/reduction.h"
#include "engine/progress/save_slot.h"
#include "engine/tables/scene_script.h"

namespace latchkey::app {
namespace {

using engine::ProgressRef;
using Kind = ProgressRef::Kind;
using namespace engine::script;

// Hotspots 1 and 2 set flags of their own; hotspot 3 opens once flag 1 is set.
engine::LevelTables threeHotspots() {
    engine::LevelTables t = engine::LevelTables::sized(1, "reduction", 6, 3, 2, 1);
    t.rooms = engine::Numbered<engine::RoomTable>::of({engine::RoomTable{1, 3, {1, 2, 3}, {}}});
    t.scripts.hotspots[1].closeup = engine::ClipScript{{{"a1", {setFlag(1)}}}};
    t.scripts.hotspots[2].closeup = engine::ClipScript{{{"a1", {setFlag(2)}}}};
    t.scripts.hotspots[3].closeup = engine::ClipScript{{{"a1", {when(isSet(1), {setFlag(3)})}}}};
    return t;
}

ProgressValues withFlags(const engine::LevelTables& tables, const std::vector<int>& flags) {
    engine::ProgressState state = engine::ProgressState::fresh(tables);
    for (const int f : flags) state.flags.raise(f);
    const ProgressValues values(KeptSlot(engine::progressToSlot(state), &tables, nullptr), {}, 0, tables);
    EXPECT_EQ(values.refusal(), "");
    return values;
}

PlayerAction tapIn(int hotspot) {
    const std::string m = "m" + std::to_string(hotspot);
    return {.kind = PlayerAction::Kind::Tap, .path = "@level/Clip1/" + m + "/" + m + "_1/clickmc"};
}

TEST(SolverReduction, AStepBelongsToThePartItIsTakenOnOrToNone) {
    const ProgressReduction reduction(threeHotspots());
    const auto& footprint = reduction.footprint();
    const int first = footprint.partOfClip(1);
    const std::set<ProgressRef> flagOne{{Kind::Flag, 1, 0}};
    EXPECT_EQ(reduction.ownersOf(flagOne, tapIn(1), 1), std::vector<int>{first});
    // A tap in hotspot 2 cannot set flag 1: its footprint does not say so, and the step is refused.
    EXPECT_TRUE(reduction.ownersOf(flagOne, tapIn(2), 2).empty());
    // Leaving hotspot 1 finishes it: its step.
    const PlayerAction down{.kind = PlayerAction::Kind::Tap, .path = "@level/DownBtn"};
    EXPECT_EQ(reduction.ownersOf({{Kind::Complete, 1, 0}}, down, 1), std::vector<int>{first});
    // A change no part writes is explained by none.
    EXPECT_TRUE(reduction.ownersOf({{Kind::Flag, 5, 0}}, down, 0).empty());
}

TEST(SolverReduction, OnlyPartsThatCanAffectOneAnotherAreFollowedTogether) {
    const engine::LevelTables tables = threeHotspots();
    const ProgressReduction reduction(tables);
    const auto& footprint = reduction.footprint();
    const int first = footprint.partOfClip(1);
    const int second = footprint.partOfClip(2);
    const int third = footprint.partOfClip(3);
    auto enabledIn = [](const std::set<int>& followed, const std::set<int>& enabled) {
        std::size_t n = 0;
        for (const int p : enabled) n += followed.count(p);
        return n;
    };

    // 1 and 2 touch nothing in common: one of them is followed, the other waits.
    const std::set<int> independent{first, second};
    EXPECT_EQ(enabledIn(reduction.persistentParts(independent, withFlags(tables, {})), independent), 1u);

    // 3 reads the flag 1 sets: while that flag can still change, both are followed...
    const std::set<int> dependent{first, third};
    EXPECT_EQ(enabledIn(reduction.persistentParts(dependent, withFlags(tables, {})), dependent), 2u);
    // ...and once it is set for good, nothing links them any more.
    EXPECT_EQ(enabledIn(reduction.persistentParts(dependent, withFlags(tables, {1})), dependent), 1u);

    // 2 alone with a step, 3 waiting on 1's flag: 3 is not followed with 2, nor is 1 brought in.
    const std::set<int> followed = reduction.persistentParts({second}, withFlags(tables, {}));
    EXPECT_EQ(followed, std::set<int>{second});
}

}  // namespace
}  // namespace latchkey::app
