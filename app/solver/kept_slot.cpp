// A save slot kept read: the level's own reader and writer, and a check that they give the slot back.
#include "app/solver/kept_slot.h"

#include "engine/progress/save_slot.h"
#include "engine/progress/slot_keys.h"

namespace latchkey::app {

KeptSlot::OwnValues KeptSlot::ownValuesOf(const engine::ProgressState& state) {
    return {state.openHotspot, state.openHotspotDepth, state.roomFrame, state.secondsLeft, state.score, state.panelOrder};
}

KeptSlot::KeptSlot(const platform::StoreValue& slot, const engine::LevelTables* tables, const KeptSlot* sameProgress) {
    if (!tables) {
        refusal_ = "no level's tables to read the slot with";
        unread_ = slot;
        return;
    }
    engine::SlotReading reading = engine::progressFromSlot(slot, *tables);
    if (!reading.state) {
        refusal_ = std::move(reading.fault);
        unread_ = slot;
        return;
    }
    own_ = ownValuesOf(*reading.state);
    // The other state's reading where, with this state's own values, it gives this slot back.
    if (sameProgress && sameProgress->progress_) {
        progress_ = sameProgress->progress_;
        if (value() == slot) return;
    }
    progress_ = std::make_shared<const engine::ProgressState>(std::move(*reading.state));
    // A slot the level's writer would not write the same way is kept as it was, to be given back exactly.
    if (value() != slot) unread_ = slot;
}

engine::ProgressState KeptSlot::state() const {
    engine::ProgressState state = *progress_;
    state.openHotspot = own_.openHotspot;
    state.openHotspotDepth = own_.hotspotIndex;
    state.roomFrame = own_.roomFrame;
    state.secondsLeft = own_.timeLeft;
    state.score = own_.score;
    state.panelOrder = own_.panel;
    return state;
}

platform::StoreValue KeptSlot::value() const {
    return progress_ && unread_.is_null() ? engine::progressToSlot(state()) : unread_;
}

int KeptSlot::openHotspot() const {
    if (progress_ && unread_.is_null()) return own_.openHotspot;
    if (!unread_.is_object()) return 0;
    const platform::StoreValue topcount = unread_.value(engine::slotkeys::kOpenHotspot, platform::StoreValue(0));
    return topcount.is_number_integer() ? topcount.get<int>() : 0;
}

}  // namespace latchkey::app
