// Save-slot keys: one table of fields, each with how it is written and how it is read back and checked.
#include "engine/progress/save_slot.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace latchkey::engine {

namespace {

using platform::StoreValue;

struct Fault {
    std::string what;
};

// --- writing

StoreValue flagList(const std::vector<int>& values) {
    StoreValue out = StoreValue::array({""});
    for (std::size_t i = 1; i < values.size(); ++i) out.push_back(values[i]);
    return out;
}

StoreValue rowList(const std::vector<std::vector<int>>& rows) {
    StoreValue out = StoreValue::array({""});
    for (std::size_t i = 1; i < rows.size(); ++i) out.push_back(flagList(rows[i]));
    return out;
}

StoreValue buttonList(const std::vector<ButtonRow>& rows) {
    StoreValue out = StoreValue::array({"", ""});
    for (std::size_t frame = 2; frame < rows.size(); ++frame) {
        StoreValue row = StoreValue::array({""});
        for (std::size_t b = 1; b < rows[frame].size(); ++b) row.push_back(rows[frame][b]);
        out.push_back(row);
    }
    return out;
}

// --- reading; each reader throws Fault with the reason, caught once in progressFromSlot

int readInt(const StoreValue& v, const char* key, int low, int high) {
    if (!v.is_number_integer()) throw Fault{std::string(key) + " is not a whole number"};
    const auto n = v.get<long long>();
    if (n < low || n > high) throw Fault{std::string(key) + " is out of range"};
    return static_cast<int>(n);
}

bool readBool(const StoreValue& v, const char* key) {
    if (!v.is_boolean()) throw Fault{std::string(key) + " is not a boolean"};
    return v.get<bool>();
}

void expectSlotZero(const StoreValue& list, const char* key) {
    if (!list.is_array() || list.empty() || list[0] != "") throw Fault{std::string(key) + " is not a list with an empty slot 0"};
}

std::vector<int> readFlags(const StoreValue& v, const char* key, std::size_t entries) {
    expectSlotZero(v, key);
    if (v.size() != entries + 1) throw Fault{std::string(key) + " has " + std::to_string(v.size() - 1) + " entries, not " + std::to_string(entries)};
    std::vector<int> out{0};
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(readInt(v[i], key, 0, 1));
    return out;
}

std::vector<std::vector<int>> readRows(const StoreValue& v, const char* key, const std::vector<std::size_t>& rowSizes) {
    expectSlotZero(v, key);
    if (v.size() != rowSizes.size()) throw Fault{std::string(key) + " has the wrong number of rows"};
    std::vector<std::vector<int>> out{{}};
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(readFlags(v[i], key, rowSizes[i]));
    return out;
}

std::vector<ButtonRow> readButtons(const StoreValue& v, const LevelTables& tables) {
    const auto frames = static_cast<std::size_t>(tables.lastRoomFrame()) + 1;
    if (!v.is_array() || v.size() != frames || v[0] != "" || v[1] != "")
        throw Fault{"GME_BTNARR is not a row per room frame after two empty slots"};
    std::vector<ButtonRow> out(frames, ButtonRow{});
    for (std::size_t frame = 2; frame < frames; ++frame) {
        const auto row = readFlags(v[frame], "GME_BTNARR", 4);
        for (std::size_t b = 1; b <= 4; ++b) out[frame][b] = row[b];
    }
    return out;
}

std::vector<int> readPanel(const StoreValue& v, int itemCount) {
    if (!v.is_array() || v.size() > static_cast<std::size_t>(itemCount)) throw Fault{"GME_ARRAY is not a list of items"};
    std::vector<int> out;
    for (const auto& item : v) out.push_back(readInt(item, "GME_ARRAY", 1, itemCount));
    return out;
}

// --- the table

struct SlotField {
    const char* key;
    std::function<StoreValue(const ProgressState&)> write;
    std::function<void(const StoreValue&, ProgressState&, const LevelTables&)> read;
};

std::vector<std::size_t> pieceRowSizes(const LevelTables& t) {
    const ProgressState fresh = ProgressState::fresh(t);
    std::vector<std::size_t> sizes{0};
    for (std::size_t i = 1; i < fresh.OBJECTTAKE_ARR.size(); ++i) sizes.push_back(fresh.OBJECTTAKE_ARR[i].size() - 1);
    return sizes;
}

std::vector<std::size_t> conditionRowSizes(const LevelTables& t) {
    std::vector<std::size_t> sizes{0};
    for (int k = 1; k <= t.hotspotCount; ++k)
        sizes.push_back(static_cast<std::size_t>(k) < t.completion.size() ? t.completion[static_cast<std::size_t>(k)].size() : 0);
    return sizes;
}

const std::vector<SlotField>& slotFields() {
    static const std::vector<SlotField> fields = {
        {"SameCount", [](const ProgressState& s) { return StoreValue(s.SameCount); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.SameCount = readInt(v, "SameCount", 0, t.itemCount * 8); }},
        {"SAME_HIT_ARR", [](const ProgressState& s) { return StoreValue(s.SAME_HIT_ARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.SAME_HIT_ARR = readBool(v, "SAME_HIT_ARR"); }},
        {"GME_TOPCOUNT", [](const ProgressState& s) { return StoreValue(s.GME_TOPCOUNT); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.GME_TOPCOUNT = readInt(v, "GME_TOPCOUNT", 0, t.hotspotCount); }},
        {"GME_TOTAL", [](const ProgressState& s) { return StoreValue(s.GME_TOTAL); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.GME_TOTAL = readInt(v, "GME_TOTAL", t.itemCount, t.itemCount); }},
        {"GME_FRAME", [](const ProgressState& s) { return StoreValue(s.GME_FRAME); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.GME_FRAME = readInt(v, "GME_FRAME", t.firstRoomFrame(), t.lastRoomFrame()); }},
        {"GME_ID", [](const ProgressState& s) { return StoreValue(s.GME_ID); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.GME_ID = readInt(v, "GME_ID", 0, 1000); }},
        {"GME_BTNARR", [](const ProgressState& s) { return buttonList(s.GME_BTNARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.GME_BTNARR = readButtons(v, t); }},
        {"GME_ARRAY", [](const ProgressState& s) { return StoreValue(s.GME_ARRAY); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.GME_ARRAY = readPanel(v, t.itemCount); }},
        {"COMPLETE_ARR", [](const ProgressState& s) { return flagList(s.COMPLETE_ARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.COMPLETE_ARR = readFlags(v, "COMPLETE_ARR", static_cast<std::size_t>(t.hotspotCount)); }},
        {"OBJECTTAKE_ARR", [](const ProgressState& s) { return rowList(s.OBJECTTAKE_ARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.OBJECTTAKE_ARR = readRows(v, "OBJECTTAKE_ARR", pieceRowSizes(t)); }},
        {"HIT_ID_ARR", [](const ProgressState& s) { return flagList(s.HIT_ID_ARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.HIT_ID_ARR = readFlags(v, "HIT_ID_ARR", static_cast<std::size_t>(t.flagCount)); }},
        {"ZOOM_COMPLETE_ARR", [](const ProgressState& s) { return rowList(s.ZOOM_COMPLETE_ARR); },
         [](const StoreValue& v, ProgressState& s, const LevelTables& t) { s.ZOOM_COMPLETE_ARR = readRows(v, "ZOOM_COMPLETE_ARR", conditionRowSizes(t)); }},
        {"GME_STARTED", [](const ProgressState& s) { return StoreValue(s.GME_STARTED); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.GME_STARTED = readBool(v, "GME_STARTED"); }},
        {"GME_FINKEY", [](const ProgressState& s) { return StoreValue(s.GME_FINKEY); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.GME_FINKEY = readBool(v, "GME_FINKEY"); }},
        {"TIMECNT", [](const ProgressState& s) { return StoreValue(s.TIMECNT); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.TIMECNT = readInt(v, "TIMECNT", 0, 480); }},
        {"Score", [](const ProgressState& s) { return StoreValue(s.Score); },
         [](const StoreValue& v, ProgressState& s, const LevelTables&) { s.Score = readInt(v, "Score", 0, 1 << 30); }},
    };
    return fields;
}

// --- the slot as a whole: each key can be well formed and the keys still no state play can reach

// The reason the read state could not have been written by the game, or nothing.
std::optional<std::string> inconsistency(const ProgressState& s, const LevelTables& t) {
    // The arrows of a room never change in play: a slot holds the level's own.
    for (std::size_t frame = 2; frame < s.GME_BTNARR.size(); ++frame) {
        const ButtonRow expected = frame < t.buttons.size() ? t.buttons[frame] : ButtonRow{};
        for (std::size_t b = 1; b <= 4; ++b)
            if (s.GME_BTNARR[frame][b] != expected[b]) return "GME_BTNARR is not the level's arrows";
    }
    // An item enters the panel once, when its first piece is taken, and leaves it for good when used.
    std::vector<bool> inPanel(static_cast<std::size_t>(t.itemCount) + 1, false);
    for (const int item : s.GME_ARRAY) {
        const auto i = static_cast<std::size_t>(item);
        if (inPanel[i]) return "GME_ARRAY holds item " + std::to_string(item) + " twice";
        inPanel[i] = true;
        const auto& pieces = s.OBJECTTAKE_ARR[i];
        if (std::find(pieces.begin() + 1, pieces.end(), 1) == pieces.end())
            return "GME_ARRAY holds item " + std::to_string(item) + ", which was never taken";
    }
    // A close-up opens from a hotspot of the room shown, and stays in that room until it is closed.
    if (s.GME_TOPCOUNT != 0) {
        const auto room = static_cast<std::size_t>(s.GME_FRAME - t.firstRoomFrame() + 1);
        const bool ofTheRoom = room < t.rooms.size() && s.GME_TOPCOUNT >= t.rooms[room].firstHotspot &&
                               s.GME_TOPCOUNT <= t.rooms[room].lastHotspot;
        if (!ofTheRoom) return "GME_TOPCOUNT is a close-up of another room than GME_FRAME";
    }
    return std::nullopt;
}

}  // namespace

StoreValue progressToSlot(const ProgressState& state) {
    StoreValue slot = StoreValue::object();
    for (const auto& field : slotFields()) slot[field.key] = field.write(state);
    return slot;
}

StoreValue slotValue(const ProgressState& state, std::string_view key) {
    for (const auto& field : slotFields())
        if (key == field.key) return field.write(state);
    return {};
}

const std::vector<std::string>& slotKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& field : slotFields()) out.emplace_back(field.key);
        return out;
    }();
    return keys;
}

SlotReading progressFromSlot(const StoreValue& slot, const LevelTables& tables) {
    if (!slot.is_object()) return {std::nullopt, "the slot is not a set of keys"};
    ProgressState state = ProgressState::fresh(tables);
    try {
        for (const auto& field : slotFields()) {
            auto it = slot.find(field.key);
            if (it == slot.end()) return {std::nullopt, std::string("the key ") + field.key + " is missing"};
            field.read(*it, state, tables);
        }
    } catch (const Fault& fault) {
        return {std::nullopt, fault.what};
    }
    if (auto fault = inconsistency(state, tables)) return {std::nullopt, std::move(*fault)};
    return {std::move(state), {}};
}

}  // namespace latchkey::engine
