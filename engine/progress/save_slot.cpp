// Save-slot keys: one table of fields, each with how it is written and how it is read back and checked.
#include "engine/progress/save_slot.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/progress/slot_keys.h"

namespace latchkey::engine {

namespace {

using platform::StoreValue;

// Turns a level's progress into a keyed slot and back, refusing a slot that does not fit the
// level. One table pairs each key with a writer and a reader, and writing, single-key lookup, key
// listing and reading all walk that table. When reading, each value is checked for type, size and
// range against the level's tables, and a reader that refuses it throws a Fault, which ends up as
// the reason text returned to the caller. Once every key has been read, a last pass compares the
// values with one another.
struct Fault {
    std::string what;
};

using namespace slotkeys;

// --- writing: lists numbered from 1 are stored with an empty string in place 0

StoreValue flagList(const FlagSet& flags) {
    // With three flags, of which 1 and 3 are set, the list is "", 1, 0, 1, so a flag's number is
    // also its place in the list.
    StoreValue out = StoreValue::array({""});
    for (int n = 1; n <= flags.count(); ++n) out.push_back(flags.isSet(n) ? 1 : 0);
    return out;
}

StoreValue pieceLists(const Numbered<FlagSet>& items) {
    StoreValue out = StoreValue::array({""});
    // Each item's list has its own empty place 0 as well: a two-piece item with only the first
    // piece taken becomes "", 1, 0 inside the outer list.
    for (const FlagSet& pieces : items) out.push_back(flagList(pieces));
    return out;
}

StoreValue conditionLists(const Numbered<std::vector<int>>& hotspots) {
    StoreValue out = StoreValue::array({""});
    for (const std::vector<int>& conditions : hotspots) {
        // A hotspot with no conditions still gets a row holding just the empty place, which keeps
        // the later rows at their hotspot's number.
        StoreValue row = StoreValue::array({""});
        for (const int value : conditions) row.push_back(value);
        out.push_back(row);
    }
    return out;
}

// The arrows by room frame, from frame 2 after two empty places; each frame's four after one.
StoreValue buttonList(const ByRoomFrame<ButtonRow>& rows) {
    StoreValue out = StoreValue::array({"", ""});
    for (const ButtonRow& shown : rows) {
        StoreValue row = StoreValue::array({""});
        // The four values follow the order of kAllArrows, and readButtons relies on that same
        // order to give each value back to its arrow.
        for (const Arrow a : kAllArrows) row.push_back(shown[a]);
        out.push_back(row);
    }
    return out;
}

// --- reading; each reader throws Fault with the reason, caught once in progressFromSlot

int readInt(const StoreValue& v, const char* key, int low, int high) {
    if (!v.is_number_integer()) throw Fault{std::string(key) + " is not a whole number"};
    // The value is taken as a long long and compared before it is narrowed, so 4294967297 is
    // refused as out of range instead of wrapping round to 1. Both bounds are inclusive.
    const auto n = v.get<long long>();
    if (n < low || n > high) throw Fault{std::string(key) + " is out of range"};
    return static_cast<int>(n);
}

bool readBool(const StoreValue& v, const char* key) {
    if (!v.is_boolean()) throw Fault{std::string(key) + " is not a boolean"};
    return v.get<bool>();
}

void expectSlotZero(const StoreValue& list, const char* key) {
    // The tests run in this order so that place 0 is only looked at in a list that has one.
    // Callers can then count on a size of at least 1.
    if (!list.is_array() || list.empty() || list[0] != "") throw Fault{std::string(key) + " is not a list with an empty slot 0"};
}

// A list of `entries` values 0 or 1 after its empty place 0.
std::vector<int> readBits(const StoreValue& v, const char* key, std::size_t entries) {
    expectSlotZero(v, key);
    // The size must match exactly, neither shorter nor longer. Subtracting 1 for the message
    // cannot wrap below zero, because expectSlotZero has already refused an empty list.
    if (v.size() != entries + 1) throw Fault{std::string(key) + " has " + std::to_string(v.size() - 1) + " entries, not " + std::to_string(entries)};
    std::vector<int> out;
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(readInt(v[i], key, 0, 1));
    return out;
}

FlagSet readFlags(const StoreValue& v, const char* key, std::size_t entries) {
    const std::vector<int> bits = readBits(v, key, entries);
    // The bits come back without the empty place, so index i stands for flag i + 1: bits 0, 1
    // raise flag 2 alone.
    FlagSet flags(static_cast<int>(entries));
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == 1) flags.raise(static_cast<int>(i) + 1);
    return flags;
}

// Rows after an empty place 0, row n of rowSizes[n - 1] values 0 or 1, each read by `readRow`.
template <typename Row, typename ReadRow>
Numbered<Row> readRows(const StoreValue& v, const char* key, const std::vector<std::size_t>& rowSizes, ReadRow readRow) {
    expectSlotZero(v, key);
    // This check has to come before the loop, which indexes both the list and rowSizes by row
    // number without testing again.
    if (v.size() != rowSizes.size() + 1) throw Fault{std::string(key) + " has the wrong number of rows"};
    Numbered<Row> out(static_cast<int>(rowSizes.size()));
    for (int n = 1; n <= out.count(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Row 1 sits at place 1 of the list but its size is at rowSizes[0]. readFlags and readBits
        // take the same three arguments, so either can be passed as readRow.
        out.at(n) = readRow(v[i], key, rowSizes[i - 1]);
    }
    return out;
}

ByRoomFrame<ButtonRow> readButtons(const StoreValue& v, const char* key, const LevelTables& tables) {
    // Places are numbered by frame from 0, hence the extra one: when the last room frame is 4, the
    // list needs five places, two empty and three rows for frames 2, 3 and 4.
    const auto frames = static_cast<std::size_t>(tables.lastRoomFrame()) + 1;
    if (!v.is_array() || v.size() != frames || v[0] != "" || v[1] != "")
        throw Fault{std::string(key) + " is not a row per room frame after two empty slots"};
    ByRoomFrame<ButtonRow> out(tables.roomCount);
    for (int frame = out.first(); frame <= out.last(); ++frame) {
        const auto row = readBits(v[static_cast<std::size_t>(frame)], key, kAllArrows.size());
        for (std::size_t b = 0; b < kAllArrows.size(); ++b) out.at(frame)[kAllArrows[b]] = row[b];
    }
    return out;
}

std::vector<int> readPanel(const StoreValue& v, const char* key, int itemCount) {
    // Unlike the other lists, this one has no empty place 0, and its order matters because it is
    // the order of the panel. An empty list is accepted. A repeated item passes here and is caught
    // later by inconsistency.
    if (!v.is_array() || v.size() > static_cast<std::size_t>(itemCount)) throw Fault{std::string(key) + " is not a list of items"};
    std::vector<int> out;
    for (const auto& item : v) out.push_back(readInt(item, key, 1, itemCount));
    return out;
}

// --- the table: each key of the slot, once, with the progress value it holds

struct SlotField {
    const char* key;
    std::function<StoreValue(const ProgressState&)> write;
    // The reader sets its own field of the state or throws a Fault. It is handed the key so that
    // its message can name it, and the tables so that it can take sizes and ranges from the level.
    std::function<void(const StoreValue&, const char* key, ProgressState&, const LevelTables&)> read;
};

std::vector<std::size_t> pieceRowSizes(const LevelTables& t) {
    // Index 0 holds the size for item 1, the layout readRows expects.
    std::vector<std::size_t> sizes;
    for (int item = 1; item <= t.itemCount; ++item) sizes.push_back(static_cast<std::size_t>(t.piecesOf(item)));
    return sizes;
}

std::vector<std::size_t> conditionRowSizes(const LevelTables& t) {
    std::vector<std::size_t> sizes;
    for (int k = 1; k <= t.hotspotCount; ++k) {
        const auto* refs = t.completion.find(k);
        // A hotspot missing from the completion table gets size 0, so its stored row must hold the
        // empty place and nothing more, which is what conditionLists writes for it.
        sizes.push_back(refs ? refs->size() : 0);
    }
    return sizes;
}

using Key = const char*;

const std::vector<SlotField>& slotFields() {
    // Built once, on the first call, and shared by the functions below. An entry added here is
    // written to new slots and is also required on reading, so slots saved without that key are
    // then refused.
    static const std::vector<SlotField> fields = {
        {kPiecesHeld, [](const ProgressState& s) { return StoreValue(s.piecesHeld); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.piecesHeld = readInt(v, key, 0, t.itemCount * 8); }},
        {kPiecePlaced, [](const ProgressState& s) { return StoreValue(s.piecePlaced); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.piecePlaced = readBool(v, key); }},
        {kOpenHotspot, [](const ProgressState& s) { return StoreValue(s.openHotspot); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.openHotspot = readInt(v, key, 0, t.hotspotCount); }},
        {kItemTotal, [](const ProgressState& s) { return StoreValue(s.itemTotal); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.itemTotal = readInt(v, key, t.itemCount, t.itemCount); }},
        {kRoomFrame, [](const ProgressState& s) { return StoreValue(s.roomFrame); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.roomFrame = readInt(v, key, t.firstRoomFrame(), t.lastRoomFrame()); }},
        {kOpenHotspotDepth, [](const ProgressState& s) { return StoreValue(s.openHotspotDepth); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.openHotspotDepth = readInt(v, key, 0, 1000); }},
        {kArrows, [](const ProgressState& s) { return buttonList(s.arrowsByFrame); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.arrowsByFrame = readButtons(v, key, t); }},
        {kPanel, [](const ProgressState& s) { return StoreValue(s.panelOrder); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) { s.panelOrder = readPanel(v, key, t.itemCount); }},
        {kFinishedHotspots, [](const ProgressState& s) { return flagList(s.finishedHotspots); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) {
             s.finishedHotspots = readFlags(v, key, static_cast<std::size_t>(t.hotspotCount));
         }},
        {kPiecesTaken, [](const ProgressState& s) { return pieceLists(s.piecesTaken); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) {
             // The number of pieces differs from item to item, so each row is checked against that
             // item's own count.
             s.piecesTaken = readRows<FlagSet>(v, key, pieceRowSizes(t), readFlags);
         }},
        {kFlags, [](const ProgressState& s) { return flagList(s.flags); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) {
             s.flags = readFlags(v, key, static_cast<std::size_t>(t.flagCount));
         }},
        {kConditionsAtReset, [](const ProgressState& s) { return conditionLists(s.conditionsAtReset); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables& t) {
             // Read with readBits because the conditions are kept as plain numbers, not as a
             // FlagSet.
             s.conditionsAtReset = readRows<std::vector<int>>(v, key, conditionRowSizes(t), readBits);
         }},
        {kStarted, [](const ProgressState& s) { return StoreValue(s.started); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.started = readBool(v, key); }},
        {kFinishKey, [](const ProgressState& s) { return StoreValue(s.finishKey); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.finishKey = readBool(v, key); }},
        {kSecondsLeft, [](const ProgressState& s) { return StoreValue(s.secondsLeft); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.secondsLeft = readInt(v, key, 0, 480); }},
        {kScore, [](const ProgressState& s) { return StoreValue(s.score); },
         [](const StoreValue& v, Key key, ProgressState& s, const LevelTables&) { s.score = readInt(v, key, 0, 1 << 30); }},
    };
    return fields;
}

// --- the slot as a whole: each key can be well formed and the keys still no state play can reach

// The reason the read state could not have been written by the game, or nothing.
std::optional<std::string> inconsistency(const ProgressState& s, const LevelTables& t) {
    // Held as std::string so that the messages below can be joined with +. The checks index by
    // item and frame without testing bounds, so they must run after the readers have accepted
    // every key.
    const std::string arrows = kArrows, panel = kPanel, open = kOpenHotspot, frame = kRoomFrame;
    // The arrows of a room never change in play: a slot holds the level's own.
    for (int f = s.arrowsByFrame.first(); f <= s.arrowsByFrame.last(); ++f) {
        const ButtonRow* level = t.buttons.find(f);
        // A frame for which the level lists no arrows is compared with a default row.
        if (s.arrowsByFrame.at(f) != (level ? *level : ButtonRow{})) return arrows + " is not the level's arrows";
    }
    // An item enters the panel once, when its first piece is taken, and leaves it for good when used.
    FlagSet inPanel(t.itemCount);
    for (const int item : s.panelOrder) {
        // Tested before the item is raised, otherwise each item would count as its own duplicate.
        // A panel of 3, 1, 3 is refused at its third entry.
        if (inPanel.isSet(item)) return panel + " holds item " + std::to_string(item) + " twice";
        inPanel.raise(item);
        if (s.piecesTaken.at(item).setCount() == 0)
            return panel + " holds item " + std::to_string(item) + ", which was never taken";
    }
    // A close-up opens from a hotspot of the room shown, and stays in that room until it is closed.
    if (s.openHotspot != 0) {
        // Turns the frame into a room number counted from 1: with a first room frame of 2, frame 4
        // is room 3. A room that is not found fails the test below, as does a hotspot outside the
        // room's inclusive range.
        const RoomTable* room = t.rooms.find(s.roomFrame - t.firstRoomFrame() + 1);
        const bool ofTheRoom = room && s.openHotspot >= room->firstHotspot && s.openHotspot <= room->lastHotspot;
        if (!ofTheRoom) return open + " is a close-up of another room than " + frame;
    }
    return std::nullopt;
}

}  // namespace

StoreValue progressToSlot(const ProgressState& state) {
    StoreValue slot = StoreValue::object();
    // Nothing is checked on the way out; the ranges and the cross-checks apply only when a slot is
    // read.
    for (const auto& field : slotFields()) slot[field.key] = field.write(state);
    return slot;
}

StoreValue slotValue(const ProgressState& state, std::string_view key) {
    for (const auto& field : slotFields())
        if (key == field.key) return field.write(state);
    // A key that is not in the table gives an empty value, not an error.
    return {};
}

const std::vector<std::string>& slotKeys() {
    // The names are copied from the table once, in its order, and the same list is returned on
    // every call.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& field : slotFields()) out.emplace_back(field.key);
        return out;
    }();
    return keys;
}

SlotReading progressFromSlot(const StoreValue& slot, const LevelTables& tables) {
    if (!slot.is_object()) return {std::nullopt, "the slot is not a set of keys"};
    // Reading works on a local state, so a refusal halfway through hands back no partly filled
    // progress. Each starting value is replaced, since a missing key ends the reading.
    ProgressState state = ProgressState::fresh(tables);
    try {
        for (const auto& field : slotFields()) {
            // The search goes from the table to the slot, so extra keys in the slot are ignored.
            // When several keys are bad, the reason given is for the first one in table order.
            auto it = slot.find(field.key);
            if (it == slot.end()) return {std::nullopt, std::string("the key ") + field.key + " is missing"};
            field.read(*it, field.key, state, tables);
        }
    } catch (const Fault& fault) {
        return {std::nullopt, fault.what};
    }
    // Has to follow the loop, because it compares values that come from different keys.
    if (auto fault = inconsistency(state, tables)) return {std::nullopt, std::move(*fault)};
    // An empty reason goes with a state that was accepted.
    return {std::move(state), {}};
}

}  // namespace latchkey::engine
