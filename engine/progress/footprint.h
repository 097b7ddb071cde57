// What each part of a level may read and write of its progress, worked out from the level's tables
// alone: for a search that has to know which of a player's steps can have nothing to do with one
// another. A part is where a player acts: a clip m<k> of a room (a hotspot with its close-up, the
// rules dropping on it and its puzzles, or an animated room clip), an inspection window, or an item
// lying loose in a room, and each drop of an item on one of those. Every reference a part's scripts, rules, puzzles and completion condition
// name is counted as read by it (so `reads` holds `writes`); what its steps set, offer or use up is
// counted as written.
#pragma once

#include <compare>
#include <set>
#include <string>
#include <vector>

#include "engine/tables/level_tables.h"

namespace latchkey::engine {

// One value of the progress: a flag, a piece of an item taken, an item held (in the panel and still
// usable), a hotspot finished, an inspection window left open whose item is used up (once closed it
// does not open again).
struct ProgressRef {
    enum class Kind { Flag, Taken, Held, Complete, LeftOpen };
    Kind kind = Kind::Flag;
    int number = 0;
    int piece = 0;  // Taken only
    auto operator<=>(const ProgressRef&) const = default;
    // The level escaped: flag 0, which no table names.
    static ProgressRef levelEnd() { return {Kind::Flag, 0, 0}; }
    std::string name() const;
};

struct PartFootprint {
    std::string name;                // "m3", "window 2", "item 7"
    std::set<ProgressRef> reads;     // everything it names, its writes included
    std::set<ProgressRef> writes;
    // It does what no footprint describes (a hook, the level's end, a puzzle that does not say what
    // it touches): it counts as touching everything.
    bool everything = false;
    // An item that must be held for it to do anything: the item a drop uses, the one a window opens
    // from. 0 for none.
    int needsItem = 0;
    // The part whose clip it acts on, for a drop: where the item is dropped. -1 for none.
    int on = -1;
};

struct LevelFootprint {
    std::vector<PartFootprint> parts;
    // Hotspots a script can open again after they were finished: their Complete can go back to 0.
    std::set<int> reopened;
    int partOfClip(int clip) const;      // m<clip>, -1 when it has no part
    int partOfWindow(int window) const;  // -1 when none
    int partOfLooseItem(int item) const; // -1 when none
    int partOfDrop(int item, int on) const;  // the drop of the item on part `on`, -1 when none
    // The parts whose clips a clip path names, segment by segment (m<k>, in_<n>, obj<i>_<p>), in order.
    std::vector<int> partsAlong(const std::string& path) const;
};

LevelFootprint footprintOf(const LevelTables& tables);

}  // namespace latchkey::engine
