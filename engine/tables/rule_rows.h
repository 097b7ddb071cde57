// The item-use rule table: the positional rows a level writes (one per item, its meaning chosen by
// the values at fixed positions) and the typed rows the engine reads them into, one struct per
// layout. Reading a row says which layout it is, or why it is none.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace latchkey::engine {

// --- the positional form, as the level tables write it

// One entry of a list column: a number (flag, hotspot, frame, window) or a text (label, prefix).
using RuleAtom = std::variant<int, std::string>;
// A list column, one entry per alternative target (the level's unused slot 0 is left out).
using RuleList = std::vector<RuleAtom>;
// A position of a row: unused (slot 0), a number, or a list.
using RuleCell = std::variant<std::monostate, int, RuleList>;
// Position 0 is unused, position 1 holds the dropKind; a row with nothing after position 0 makes
// its item not draggable.
using RuleRow = std::vector<RuleCell>;

// --- the typed rows; every vector holds one entry per alternative (or slot), from 0

struct NotDraggable {};

// A row that matches no layout of its kind, or whose kind has no operation: it does nothing on
// release (kind 7 makes its icon visible again). validateTables reports such rows.
struct UnmatchedRule {
    int dropKind = 0;
};

struct ZoomDropRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
};

struct RoomDropRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> hotspotLabels;
    std::vector<int> roomFrames;
};

struct PieceSlotRule {
    std::vector<int> slotFlags;
    std::vector<std::string> slotPrefixes;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
    int doneFlag = 0;
};

struct SubClipDropRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
    std::vector<std::string> subLabels;
};

struct GroupSlotRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
    std::vector<int> doneFlags;
    std::vector<int> groupFlags;  // the whole group's flags, not one per alternative
};

struct NumberedHitRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
    std::vector<std::string> subLabels;
    std::vector<int> hitAreas;
};

struct WindowDropRule {
    std::vector<int> setFlags;
    std::vector<int> windows;
    std::vector<std::string> windowLabels;
};

struct ZoomOrWindowRule {
    bool closeupPart = false;  // position 4 holds 1: the close-up alternatives apply while no window is open
    std::vector<int> windowFlags;
    std::vector<int> windows;
    std::vector<std::string> windowLabels;
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
};

struct LensDropRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
};

struct SharedPieceRule {
    std::vector<int> slotFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
};

struct PlayReturnRule {
    std::vector<int> setFlags;
    std::vector<int> hotspots;
    std::vector<std::string> closeupLabels;
    std::vector<std::string> subLabels;
};

using ItemRule = std::variant<NotDraggable, UnmatchedRule, ZoomDropRule, RoomDropRule, PieceSlotRule, SubClipDropRule,
                              GroupSlotRule, NumberedHitRule, WindowDropRule, ZoomOrWindowRule, LensDropRule,
                              SharedPieceRule, PlayReturnRule>;

struct RuleReading {
    ItemRule rule;
    std::string fault;  // empty when the row is a layout of its kind with well-formed columns
};

// Reads one positional row into its layout.
RuleReading readRule(const RuleRow& row);

// What a rule names, whatever its layout: the flags it sets (the slots, done and group flags of the
// slot layouts among them), the clips it drops on (hotspots; room clips for a RoomDropRule), the
// windows it drops on, and a room drop's room frames.
struct RuleNames {
    std::vector<int> flags;
    std::vector<int> clips;
    bool roomClips = false;
    std::vector<int> windows;
    std::vector<int> roomFrames;
};
RuleNames namesOf(const ItemRule& rule);

// The layout's name, for messages ("ZoomDropRule", ...).
std::string ruleName(const ItemRule& rule);

// The drop kind of a positional row (0 for a row with no kind).
int dropKindOf(const RuleRow& row);

}  // namespace latchkey::engine
