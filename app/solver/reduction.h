// The dead-end search's reduction of the orders in which a player can do independent things.
//
// Progress states, not views: the states that differ only in what the player looks at (room,
// close-up, window) are one progress state, whose views the search takes in whole. Progress never
// goes back (checked on every step: flags and pieces are only ever set, an item is only ever used
// up), so every way through the progress states ends in one where nothing more can be done; when
// the views of each progress state reach one another (checked too), a state from which the result
// page cannot be reached exists exactly when such an end other than the result page can be reached.
// Ends of that kind are what a persistent-set search keeps: in each progress state it follows only
// the steps of a set of the level's parts that nothing outside the set can affect, from there on,
// or be affected by — which the footprints of the parts (engine/progress/footprint.h) tell, counting
// only values that can still change. Each step seen is checked against the footprint of the part
// it is said to belong to; a step no footprint explains ends the reduction.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/solver/actions.h"
#include "app/solver/kept_slot.h"
#include "engine/tables/level_tables.h"
#include "engine/progress/footprint.h"
#include "engine/progress/progress_state.h"

namespace latchkey::app {

// The progress values of a state: its save slot as the level's Load reads it, the panel items its
// screen shows hidden and the window it shows left open (0 for none).
class ProgressValues {
public:
    ProgressValues(const KeptSlot& slot, const std::vector<int>& hidden, int leftOpen,
                   const engine::LevelTables& tables);
    // Why the level's own reader refuses the slot, "" when it reads it (a refused slot reads as a fresh start).
    const std::string& refusal() const { return refusal_; }
    int value(const engine::ProgressRef& ref) const;
    // The value can still change in some way on from here.
    bool canChange(const engine::ProgressRef& ref, const engine::LevelFootprint& footprint) const;
    // The refs whose values differ from `other`'s.
    std::set<engine::ProgressRef> changedFrom(const ProgressValues& other) const;
    // What only grows as a level is played: flags set, pieces taken, items used up (a piece taken
    // counts twice, so that taking it and using it up later both count).
    long forward() const;
    int finishedHotspots() const;
    // The window left open with its item used up, 0 for none: closing it is a step, never undone.
    int leftOpen() const { return leftOpen_; }

private:
    const engine::LevelTables* tables_;
    engine::ProgressState state_;
    std::string refusal_;
    std::set<int> held_;  // in the panel and not hidden
    int leftOpen_ = 0;
};

class ProgressReduction {
public:
    explicit ProgressReduction(const engine::LevelTables& tables);

    const engine::LevelFootprint& footprint() const { return footprint_; }
    const engine::LevelTables& tables() const { return tables_; }

    // The parts that have a share in a step: for an action taken on a part's clip (a tap, a drop, a
    // puzzle move) that part, which must write some of what changed; and for each value it changed
    // beyond that, every part that writes it. For an arrow, a close button or a panel item, taken
    // while the close-up of `openHotspot` is open (0: none), that hotspot's part alone when it writes
    // all that changed. Empty when some change no footprint explains.
    std::vector<int> ownersOf(const std::set<engine::ProgressRef>& changed, const PlayerAction& action,
                              int openHotspot) const;
    // The parts whose steps a progress state's search follows, given the parts with a step there.
    std::set<int> persistentParts(const std::set<int>& enabled, const ProgressValues& at) const;
    // For a person: the refs and the part.
    std::string describe(const std::set<engine::ProgressRef>& changed) const;

private:
    bool dependent(int a, int b, const ProgressValues& at) const;
    bool canEnable(int writer, int reader, const ProgressValues& at) const;
    // The part can still give the item (one of its pieces not yet taken).
    bool offers(int part, int item, const ProgressValues& at) const;
    int partOfAction(const PlayerAction& action) const;

    engine::LevelTables tables_;
    engine::LevelFootprint footprint_;
};

}  // namespace latchkey::app
