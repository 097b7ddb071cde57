// The one place that maps a level's progress to the 16 keys of its save slot, used by both save and
// load: each key is bound to its progress value once, in a table. Lists numbered from 1 are stored
// with an empty string in place 0, as the slot has always held them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/progress/progress_state.h"
#include "platform/store.h"

namespace latchkey::engine {

// The keys in the order a save writes them.
platform::StoreValue progressToSlot(const ProgressState& state);
// One key's value as a save writes it (an empty value for a key the slot does not hold).
platform::StoreValue slotValue(const ProgressState& state, std::string_view key);
const std::vector<std::string>& slotKeys();

struct SlotReading {
    std::optional<ProgressState> state;
    std::string fault;  // why the slot cannot be used, when state is empty
};

// Reads a slot. A slot that lacks a key, or whose values do not have the shape this level needs (a
// wrong type, a list of the wrong length, a flag that is not 0 or 1, a room that is not the level's),
// or whose values together are no state play can reach (an item twice in the panel, arrows that are
// not the level's, a close-up open in another room), is refused rather than loaded: play on such a
// state would go wrong.
SlotReading progressFromSlot(const platform::StoreValue& slot, const LevelTables& tables);

}  // namespace latchkey::engine
