// A state's save slot as the search keeps it: read once by the level's own reader when the state is
// found, so that its progress is at hand without reading the slot again, and written back exactly as
// it was for a Load. The states of one progress state hold the same progress and differ in the view,
// the clocks and the panel's order only: they share one reading and each keeps those values of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/progress/progress_state.h"
#include "engine/tables/level_tables.h"
#include "platform/store.h"

namespace latchkey::app {

class KeptSlot {
public:
    KeptSlot() = default;  // no slot: no level live
    // `slot` as read from the game. `sameProgress`, when given, is kept for a state of the same
    // progress: its reading is shared where it gives this slot back.
    KeptSlot(const platform::StoreValue& slot, const engine::LevelTables* tables, const KeptSlot* sameProgress);

    // The slot as it was read.
    platform::StoreValue value() const;
    // The progress as the level's Load reads it; absent where the level's reader refuses the slot.
    bool readable() const { return progress_ != nullptr; }
    engine::ProgressState state() const;
    // Why the level's reader refuses the slot, "" when it reads it.
    const std::string& refusal() const { return refusal_; }
    // The hotspot whose close-up is open, 0 for none.
    int openHotspot() const;

private:
    // What states of one progress state hold differently.
    struct OwnValues {
        int openHotspot = 0;
        int hotspotIndex = 0;
        int roomFrame = 0;
        int timeLeft = 0;
        int score = 0;
        std::vector<int> panel;
    };
    static OwnValues ownValuesOf(const engine::ProgressState& state);

    std::shared_ptr<const engine::ProgressState> progress_;  // with another state's own values, where shared
    OwnValues own_;
    // The slot itself where the reading does not give it back (refused, or not written the way a save
    // writes it): null otherwise.
    platform::StoreValue unread_;
    std::string refusal_;
};

}  // namespace latchkey::app
