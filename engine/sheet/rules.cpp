// The rule table of a sheet: each entry names its item and its layout with named fields, and is
// written into the positional row the rule interpreter reads (rule_rows.h). The layouts are a table
// here: for each, the cells of its row in order, each a fixed selector value, a column with one entry
// per alternative, or a value of the whole row.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/sheet/parts.h"

namespace latchkey::engine {

namespace {

constexpr int kMaxClip = 999;

enum class Cell {
    Fixed,     // a selector: `value`
    Flags,     // per alternative: a flag
    Hotspots,  // per alternative: a hotspot
    Clips,     // per alternative: an animated room clip or hotspot m<k>
    Windows,   // per alternative: a window
    Texts,     // per alternative: a label or a name prefix
    Rooms,     // per alternative: a room "a<k>", written as its root frame
    Numbers,   // per alternative: a whole number (a hit area)
    RowFlag,   // the whole row: one flag
    RowFlags,  // the whole row: a list of flags
    RowSwitch  // the whole row: true or false, written 1 or 0
};

struct Column {
    Cell cell;
    const char* name = "";   // the field's name in the sheet
    const char* group = "";  // the alternatives it belongs to: "" for the layout's own
    int value = 0;           // of a Fixed cell
};

Column fixed(int value) { return {Cell::Fixed, "", "", value}; }

struct Layout {
    const char* name;
    std::vector<Column> columns;  // positions 1.. of the row
};

const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all{
        {"zoomDrop",
         {fixed(1), fixed(1), fixed(1), fixed(1), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}}},
        {"roomDrop",
         {fixed(1), fixed(1), fixed(1), fixed(2), {Cell::Flags, "flag"}, {Cell::Clips, "clip"}, {Cell::Texts, "label"},
          {Cell::Rooms, "room"}}},
        {"pieceSlot",
         {fixed(1), fixed(2), fixed(1), fixed(1), fixed(1), {Cell::Flags, "slotFlag"}, {Cell::Texts, "slotPrefix"},
          {Cell::Hotspots, "hotspot"}, {Cell::Texts, "label"}, {Cell::RowFlag, "doneFlag"}}},
        {"subClipDrop",
         {fixed(1), fixed(1), fixed(2), fixed(1), fixed(1), fixed(1), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}, {Cell::Texts, "subLabel"}, fixed(1)}},
        {"groupSlot",
         {fixed(1), fixed(1), fixed(2), fixed(1), fixed(2), fixed(2), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}, {Cell::Flags, "doneFlag"}, {Cell::RowFlags, "groupFlags"}, fixed(1)}},
        {"numberedHit",
         {fixed(1), fixed(1), fixed(2), fixed(1), fixed(1), fixed(2), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}, {Cell::Texts, "subLabel"}, fixed(2), {Cell::Numbers, "hitArea"}}},
        {"windowDrop", {fixed(2), fixed(1), fixed(1), {Cell::Flags, "flag"}, {Cell::Windows, "window"}, {Cell::Texts, "label"}}},
        {"zoomOrWindow",
         {fixed(3), fixed(1), fixed(1), {Cell::RowSwitch, "closeupPart"}, {Cell::Flags, "flag", "window"},
          {Cell::Windows, "window", "window"}, {Cell::Texts, "label", "window"}, {Cell::Flags, "flag", "closeup"},
          {Cell::Hotspots, "hotspot", "closeup"}, {Cell::Texts, "label", "closeup"}}},
        {"lensDrop",
         {fixed(4), fixed(1), fixed(1), fixed(1), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}}},
        {"sharedPiece",
         {fixed(6), fixed(2), fixed(1), fixed(1), fixed(1), {Cell::Flags, "slotFlag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}}},
        {"playReturn",
         {fixed(7), fixed(0), fixed(2), fixed(1), fixed(1), fixed(1), {Cell::Flags, "flag"}, {Cell::Hotspots, "hotspot"},
          {Cell::Texts, "label"}, {Cell::Texts, "subLabel"}}},
    };
    return all;
}

bool perAlternative(Cell cell) { return cell != Cell::Fixed && cell != Cell::RowFlag && cell != Cell::RowFlags && cell != Cell::RowSwitch; }

RuleAtom atomOf(const Column& column, const SheetNode& node) {
    switch (column.cell) {
        case Cell::Flags: return node.flag();
        case Cell::Hotspots: return node.hotspot();
        case Cell::Clips: return node.integer(1, kMaxClip);
        case Cell::Windows: return node.window();
        case Cell::Rooms: return std::stoi(node.roomLabel().substr(1)) + 1;
        case Cell::Numbers: return node.integer(1, kMaxClip);
        default: {
            // A label the target must show; other texts (a slot's name prefix) may be anything.
            const std::string_view name = column.name;
            return name == "label" || name == "subLabel" ? node.label() : node.text();
        }
    }
}

class RuleReader {
public:
    RuleReader(const Layout& layout, const SheetNode& body) : layout_(layout), body_(body) {}

    RuleRow row() {
        checkKeys();
        RuleRow out{RuleCell{}};
        for (const Column& column : layout_.columns) {
            switch (column.cell) {
                case Cell::Fixed: out.emplace_back(column.value); break;
                case Cell::RowFlag: out.emplace_back(body_.at(column.name).flag()); break;
                case Cell::RowSwitch: out.emplace_back(body_.booleanOr(column.name, false) ? 1 : 0); break;
                case Cell::RowFlags: {
                    RuleList list;
                    for (int f : body_.at(column.name).flags()) list.emplace_back(f);
                    out.emplace_back(std::move(list));
                    break;
                }
                default: {
                    RuleList list;
                    for (const SheetNode& alternative : alternatives(column.group))
                        list.push_back(atomOf(column, alternative.at(column.name)));
                    out.emplace_back(std::move(list));
                }
            }
        }
        return out;
    }

private:
    // The alternatives of a group: the body itself (one alternative), or its "alternatives" list; a
    // named group is always a list under its name.
    std::vector<SheetNode> alternatives(std::string_view group) const {
        if (!group.empty()) return listOf(body_.at(group), group);
        if (const auto list = body_.find("alternatives")) return listOf(*list, "");
        return {body_};
    }

    std::vector<SheetNode> listOf(const SheetNode& list, std::string_view group) const {
        std::vector<SheetNode> entries = list.list();
        if (entries.empty()) list.fail("a rule needs at least one alternative");
        std::vector<std::string_view> names;
        for (const Column& column : layout_.columns)
            if (perAlternative(column.cell) && column.group == group) names.push_back(column.name);
        for (const SheetNode& entry : entries) checkNames(entry, names);
        return entries;
    }

    static void checkNames(const SheetNode& node, const std::vector<std::string_view>& names) {
        if (!node.isObject()) node.keys({});
        for (const auto& [key, value] : node.members())
            if (std::find(names.begin(), names.end(), key) == names.end()) {
                std::string known;
                for (std::string_view name : names) known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
                value.fail("unknown key \"" + key + "\" (known here: " + known + ")");
            }
    }

    void checkKeys() const {
        std::vector<std::string_view> names{"item"};
        const bool listed = body_.has("alternatives");
        bool grouped = false;
        for (const Column& column : layout_.columns) {
            if (column.cell == Cell::Fixed) continue;
            if (!perAlternative(column.cell)) {
                names.push_back(column.name);
            } else if (*column.group) {
                grouped = true;
                if (std::find(names.begin(), names.end(), column.group) == names.end()) names.push_back(column.group);
            } else if (!listed) {
                names.push_back(column.name);
            }
        }
        if (!grouped) names.push_back("alternatives");
        checkNames(body_, names);
    }

    const Layout& layout_;
    const SheetNode& body_;
};

}  // namespace

Numbered<RuleRow> readRules(const SheetNode& rules, int itemCount) {
    Numbered<RuleRow> rows(itemCount);
    FlagSet given(itemCount);
    for (const SheetNode& entry : rules.list()) {
        const std::string name = entry.soleKey();
        const SheetNode body = entry.at(name);
        const auto layout = std::find_if(layouts().begin(), layouts().end(),
                                         [&](const Layout& l) { return name == l.name; });
        if (name == "notDraggable") {
            body.keys({"item"});
        } else if (layout == layouts().end()) {
            std::string known = "\"notDraggable\"";
            for (const Layout& l : layouts()) known += ", \"" + std::string(l.name) + "\"";
            entry.at(name).fail("unknown rule layout \"" + name + "\" (known: " + known + ")");
        }
        const SheetNode itemNode = body.at("item");
        const int item = itemNode.item();
        if (given.isSet(item)) itemNode.fail("item " + std::to_string(item) + " has a rule already");
        given.raise(item);
        if (layout != layouts().end()) rows.at(item) = RuleReader(*layout, body).row();
    }
    return rows;
}

}  // namespace latchkey::engine
