// The solver's kept slots: read once by the level's reader and given back exactly as read, the
// reading shared by states of one progress, and a slot the reader refuses kept as it was.
#include <gtest/gtest.h>

#include "app/solver/kept_slot.h"
#include "engine/progress/save_slot.h"

namespace latchkey::app {
namespace {

// Six flags, three hotspots in one room, two items.
engine::LevelTables oneRoom() {
    engine::LevelTables t = engine::LevelTables::sized(1, "kept", 6, 3, 2, 1);
    t.rooms = engine::Numbered<engine::RoomTable>::of({engine::RoomTable{1, 3, {1, 2, 3}, {}}});
    return t;
}

// Flag 2 set and item 1 taken; the view, the clocks and the panel's order as given.
engine::ProgressState someProgress(const engine::LevelTables& tables, int openHotspot, int timeLeft) {
    engine::ProgressState state = engine::ProgressState::fresh(tables);
    state.flags.raise(2);
    state.piecesTaken.at(1).raise(1);
    state.piecesTaken.at(2).raise(1);
    state.panelOrder = {2, 1};
    state.openHotspot = openHotspot;
    state.secondsLeft = timeLeft;
    return state;
}

TEST(SolverKeptSlot, GivesBackTheSlotItReadAndItsProgress) {
    const engine::LevelTables tables = oneRoom();
    const platform::StoreValue slot = engine::progressToSlot(someProgress(tables, 2, 300));
    const KeptSlot kept(slot, &tables, nullptr);
    ASSERT_TRUE(kept.readable());
    EXPECT_EQ(kept.refusal(), "");
    EXPECT_EQ(kept.value(), slot);
    EXPECT_EQ(kept.openHotspot(), 2);
    EXPECT_EQ(engine::progressToSlot(kept.state()), slot);
}

TEST(SolverKeptSlot, StatesOfOneProgressShareTheReadingAndKeepTheirOwnView) {
    const engine::LevelTables tables = oneRoom();
    const platform::StoreValue first = engine::progressToSlot(someProgress(tables, 0, 480));
    engine::ProgressState other = someProgress(tables, 3, 250);
    other.panelOrder = {1, 2};
    const platform::StoreValue second = engine::progressToSlot(other);
    const KeptSlot kept(first, &tables, nullptr);
    const KeptSlot shared(second, &tables, &kept);
    EXPECT_EQ(shared.value(), second);
    EXPECT_EQ(shared.openHotspot(), 3);
    EXPECT_EQ(kept.value(), first);
    // Given a slot of other progress as the one to share with, it still gives back its own.
    engine::ProgressState further = other;
    further.flags.raise(5);
    const platform::StoreValue third = engine::progressToSlot(further);
    EXPECT_EQ(KeptSlot(third, &tables, &kept).value(), third);
}

TEST(SolverKeptSlot, ASlotTheLevelRefusesIsKeptAsItWas) {
    const engine::LevelTables tables = oneRoom();
    platform::StoreValue slot = engine::progressToSlot(someProgress(tables, 1, 480));
    slot["GME_ARRAY"] = platform::StoreValue::array({1, 1});
    const KeptSlot kept(slot, &tables, nullptr);
    EXPECT_FALSE(kept.readable());
    EXPECT_NE(kept.refusal(), "");
    EXPECT_EQ(kept.value(), slot);
    EXPECT_EQ(kept.openHotspot(), 1);
    // No slot at all, as when no level is live.
    EXPECT_EQ(KeptSlot().value(), platform::StoreValue());
    EXPECT_EQ(KeptSlot().openHotspot(), 0);
}

}  // namespace
}  // namespace latchkey::app
