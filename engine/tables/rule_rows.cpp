// Reading the positional rule rows into their layouts. The selector values are tested in a fixed
// order within a drop kind; a list at a selector position never matches.
#include "engine/tables/rule_rows.h"

#include <algorithm>
#include <initializer_list>

namespace latchkey::engine {

namespace {

// Typed, bounds-checked access to one positional row. The readers below first probe selector
// positions with is(), which leaves no trace, then pull columns with scalar(), numbers() and
// texts(), which record a fault when a cell has the wrong shape and hand back an empty value so
// reading can go on. Only the first fault is kept, so readRule needs to look at fault() just once
// after the layout is built, and must do so before it uses the result.
class RowReader {
public:
    explicit RowReader(const RuleRow& row) : row_(row) {}

    // The scalar at `pos` equals `value`.
    bool is(std::size_t pos, int value) const {
        // A row too short for a selector simply doesn't match, so a layout can be probed at
        // position 12 on a row of 8 cells without a size check by the caller.
        if (pos >= row_.size()) return false;
        const int* n = std::get_if<int>(&row_[pos]);
        return n && *n == value;
    }

    // Returns 0 on a fault; that 0 can't be told from a written 0 except through fault().
    int scalar(std::size_t pos, const char* name) {
        const int* n = pos < row_.size() ? std::get_if<int>(&row_[pos]) : nullptr;
        if (!n) fail(pos, name, "a number");
        return n ? *n : 0;
    }

    // The column at `pos` as ints. One text among the numbers empties the whole result, so the
    // entries already read can't pass for a shorter column. An empty list is no fault here;
    // sameLength or the caller has to refuse it.
    std::vector<int> numbers(std::size_t pos, const char* name) {
        std::vector<int> out;
        const RuleList* list = listAt(pos, name);
        if (!list) return out;
        for (const auto& atom : *list) {
            if (const int* n = std::get_if<int>(&atom)) {
                out.push_back(*n);
            } else {
                fail(pos, name, "numbers");
                return {};
            }
        }
        return out;
    }

    // The counterpart of numbers() for labels and prefixes, with the same all-or-nothing result.
    std::vector<std::string> texts(std::size_t pos, const char* name) {
        std::vector<std::string> out;
        const RuleList* list = listAt(pos, name);
        if (!list) return out;
        for (const auto& atom : *list) {
            if (const auto* s = std::get_if<std::string>(&atom)) {
                out.push_back(*s);
            } else {
                fail(pos, name, "texts");
                return {};
            }
        }
        return out;
    }

    // Every per-alternative column holds as many entries as the first, and at least one.
    void sameLength(const char* what, std::initializer_list<std::size_t> sizes) {
        // A column that failed to read is empty, so its length would differ too; leaving early
        // keeps the message about the real cause.
        if (!fault_.empty()) return;
        // Reads the first size without a check, so callers must pass at least one.
        const std::size_t first = *sizes.begin();
        const bool equal = std::all_of(sizes.begin(), sizes.end(), [first](std::size_t s) { return s == first; });
        if (first == 0 || !equal) {
            // Lists the sizes in column order: for 2, 2 and 3 entries the message ends "they hold
            // 2, 2, 3", which shows which column is off.
            std::string counts;
            for (std::size_t s : sizes) counts += (counts.empty() ? "" : ", ") + std::to_string(s);
            fault_ = std::string(what) +
                     " columns must hold the same number of alternatives, at least one; they hold " + counts;
        }
    }

    // The first fault wins; later ones are dropped, since they often follow from it. Columns are
    // read inside braced initializers, which evaluate left to right, so the fault kept is that of
    // the leftmost bad column.
    void failText(std::string text) {
        if (fault_.empty()) fault_ = std::move(text);
    }
    const std::string& fault() const { return fault_; }

private:
    // The list at `pos`, or null with a fault recorded when the position is past the end, unused
    // or a number. The pointer leads into the row itself.
    const RuleList* listAt(std::size_t pos, const char* name) {
        const RuleList* list = pos < row_.size() ? std::get_if<RuleList>(&row_[pos]) : nullptr;
        if (!list) fail(pos, name, "a list");
        return list;
    }

    void fail(std::size_t pos, const char* name, const char* wanted) {
        failText("position " + std::to_string(pos) + " (" + name + ") must hold " + wanted);
    }

    // Held by reference: the row must outlive the reader.
    const RuleRow& row_;
    std::string fault_;
};

// Skips position 0, whatever it holds. The empty-row test keeps begin() + 1 from stepping past the
// end; a row of no cells or of position 0 alone counts as holding nothing.
bool holdsNothing(const RuleRow& row) {
    return std::all_of(row.begin() + (row.empty() ? 0 : 1), row.end(),
                       [](const RuleCell& cell) { return std::holds_alternative<std::monostate>(cell); });
}

// Picks among the six layouts of drop kind 1. Positions 2 to 4 separate the first three: 1,1,1 is
// a ZoomDropRule, 1,1,2 a RoomDropRule, and 2,1,1 with 1 at position 5 a PieceSlotRule. The values
// 1,2,1 lead to a family of three that needs later positions to tell apart.
ItemRule readKindOne(RowReader& r) {
    if (r.is(2, 1) && r.is(3, 1) && r.is(4, 1)) {
        ZoomDropRule rule{r.numbers(5, "setFlags"), r.numbers(6, "hotspots"), r.texts(7, "closeupLabels")};
        r.sameLength("ZoomDropRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size()});
        return rule;
    }
    if (r.is(2, 1) && r.is(3, 1) && r.is(4, 2)) {
        RoomDropRule rule{r.numbers(5, "setFlags"), r.numbers(6, "hotspots"), r.texts(7, "hotspotLabels"),
                          r.numbers(8, "roomFrames")};
        r.sameLength("RoomDropRule", {rule.setFlags.size(), rule.hotspots.size(), rule.hotspotLabels.size(),
                                      rule.roomFrames.size()});
        return rule;
    }
    if (r.is(2, 2) && r.is(3, 1) && r.is(4, 1) && r.is(5, 1)) {
        PieceSlotRule rule{r.numbers(6, "slotFlags"), r.texts(7, "slotPrefixes"), r.numbers(8, "hotspots"),
                           r.texts(9, "closeupLabels"), r.scalar(10, "doneFlag")};
        r.sameLength("PieceSlotRule", {rule.slotFlags.size(), rule.slotPrefixes.size(), rule.hotspots.size(),
                                       rule.closeupLabels.size()});
        return rule;
    }
    // Within this family the deciding selector lies behind the columns, at position 11 or 12. With
    // 1 and 2 at positions 5 and 6, a 1 at position 11 gives a SubClipDropRule and a 2 a
    // NumberedHitRule, whose hit areas follow at 12. A GroupSlotRule has a list at 11, which is()
    // never matches, and its selector at 12.
    const bool subFamily = r.is(2, 1) && r.is(3, 2) && r.is(4, 1);
    if (subFamily && r.is(11, 1) && r.is(5, 1) && (r.is(6, 1) || r.is(6, 2))) {
        SubClipDropRule rule{r.numbers(7, "setFlags"), r.numbers(8, "hotspots"), r.texts(9, "closeupLabels"),
                             r.texts(10, "subLabels")};
        r.sameLength("SubClipDropRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size(),
                                         rule.subLabels.size()});
        return rule;
    }
    if (subFamily && r.is(12, 1) && r.is(5, 2) && r.is(6, 2)) {
        GroupSlotRule rule{r.numbers(7, "setFlags"), r.numbers(8, "hotspots"), r.texts(9, "closeupLabels"),
                           r.numbers(10, "doneFlags"), r.numbers(11, "groupFlags")};
        r.sameLength("GroupSlotRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size(),
                                       rule.doneFlags.size()});
        // groupFlags stays out of sameLength because its length is independent of the
        // alternatives: two targets may share a group of five flags. Only emptiness is refused.
        if (rule.groupFlags.empty()) r.failText("GroupSlotRule groupFlags must name at least one flag");
        return rule;
    }
    if (subFamily && r.is(11, 2) && r.is(5, 1) && r.is(6, 2)) {
        NumberedHitRule rule{r.numbers(7, "setFlags"), r.numbers(8, "hotspots"), r.texts(9, "closeupLabels"),
                             r.texts(10, "subLabels"), r.numbers(12, "hitAreas")};
        r.sameLength("NumberedHitRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size(),
                                         rule.subLabels.size(), rule.hitAreas.size()});
        return rule;
    }
    r.failText("dropKind 1 row matches none of its layouts");
    return UnmatchedRule{1};
}

// A kind whose selectors don't match breaks out of the switch to the shared fault at the end; a
// matched layout returns directly, even when its columns recorded a fault.
ItemRule readByKind(int kind, RowReader& r) {
    switch (kind) {
        case 1:
            return readKindOne(r);
        case 2:
            if (r.is(2, 1) && r.is(3, 1)) {
                WindowDropRule rule{r.numbers(4, "setFlags"), r.numbers(5, "windows"), r.texts(6, "windowLabels")};
                r.sameLength("WindowDropRule", {rule.setFlags.size(), rule.windows.size(), rule.windowLabels.size()});
                return rule;
            }
            break;
        case 3:
            if (r.is(2, 1) && r.is(3, 1)) {
                // Position 4 is read as a flag, not as a selector: any value but 1 still matches
                // and just leaves closeupPart false. The close-up columns are read and checked
                // either way, so they need at least one alternative even then.
                ZoomOrWindowRule rule{r.is(4, 1),          r.numbers(5, "windowFlags"), r.numbers(6, "windows"),
                                      r.texts(7, "windowLabels"), r.numbers(8, "setFlags"),  r.numbers(9, "hotspots"),
                                      r.texts(10, "closeupLabels")};
                // Two separate checks, as the window and close-up alternatives may differ in
                // number, such as one window and three close-ups.
                r.sameLength("ZoomOrWindowRule window",
                             {rule.windowFlags.size(), rule.windows.size(), rule.windowLabels.size()});
                r.sameLength("ZoomOrWindowRule close-up",
                             {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size()});
                return rule;
            }
            break;
        case 4:
            if (r.is(2, 1) && r.is(3, 1) && r.is(4, 1)) {
                LensDropRule rule{r.numbers(5, "setFlags"), r.numbers(6, "hotspots"), r.texts(7, "closeupLabels")};
                r.sameLength("LensDropRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size()});
                return rule;
            }
            break;
        case 6:
            if (r.is(2, 2) && r.is(3, 1) && r.is(4, 1) && r.is(5, 1)) {
                SharedPieceRule rule{r.numbers(6, "slotFlags"), r.numbers(7, "hotspots"), r.texts(8, "closeupLabels")};
                r.sameLength("SharedPieceRule",
                             {rule.slotFlags.size(), rule.hotspots.size(), rule.closeupLabels.size()});
                return rule;
            }
            break;
        case 7:
            if (r.is(3, 2) && r.is(4, 1) && r.is(5, 1) && r.is(6, 1)) {
                PlayReturnRule rule{r.numbers(7, "setFlags"), r.numbers(8, "hotspots"), r.texts(9, "closeupLabels"),
                                    r.texts(10, "subLabels")};
                r.sameLength("PlayReturnRule", {rule.setFlags.size(), rule.hotspots.size(), rule.closeupLabels.size(),
                                                rule.subLabels.size()});
                return rule;
            }
            break;
        default:
            r.failText("dropKind " + std::to_string(kind) + " has no operation");
            return UnmatchedRule{kind};
    }
    r.failText("dropKind " + std::to_string(kind) + " row matches none of its layouts");
    return UnmatchedRule{kind};
}

}  // namespace

// Reads the kind without judging the row, so it also answers for rows that readRule turns into an
// UnmatchedRule.
int dropKindOf(const RuleRow& row) {
    if (row.size() < 2) return 0;
    const int* kind = std::get_if<int>(&row[1]);
    return kind ? *kind : 0;
}

RuleReading readRule(const RuleRow& row) {
    // Must come before the kind is read: an item that can't be dragged has no dropKind, and
    // scalar() would report that as a fault.
    if (holdsNothing(row)) return {NotDraggable{}, {}};
    RowReader reader(row);
    const int kind = reader.scalar(1, "dropKind");
    if (!reader.fault().empty()) return {UnmatchedRule{0}, reader.fault()};
    ItemRule rule = readByKind(kind, reader);
    // A row with malformed columns is never interpreted: its columns could not be walked in step.
    if (!reader.fault().empty()) return {UnmatchedRule{kind}, reader.fault()};
    return {std::move(rule), {}};
}

// Appends column by column without sorting or removing duplicates, so a flag named by two
// alternatives appears twice. NotDraggable and UnmatchedRule take no branch and give empty names.
// A new layout that isn't added here compiles and also yields nothing.
RuleNames namesOf(const ItemRule& rule) {
    RuleNames names;
    auto add = [](std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); };
    std::visit(
        [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, ZoomDropRule> || std::is_same_v<R, LensDropRule> ||
                          std::is_same_v<R, SubClipDropRule> || std::is_same_v<R, NumberedHitRule> ||
                          std::is_same_v<R, PlayReturnRule> || std::is_same_v<R, RoomDropRule>) {
                add(names.flags, r.setFlags);
                add(names.clips, r.hotspots);
                if constexpr (std::is_same_v<R, RoomDropRule>) {
                    names.roomClips = true;
                    add(names.roomFrames, r.roomFrames);
                }
            } else if constexpr (std::is_same_v<R, PieceSlotRule>) {
                add(names.flags, r.slotFlags);
                // One flag for the whole rule, not a column, hence no add().
                names.flags.push_back(r.doneFlag);
                add(names.clips, r.hotspots);
            } else if constexpr (std::is_same_v<R, GroupSlotRule>) {
                add(names.flags, r.setFlags);
                add(names.flags, r.doneFlags);
                add(names.flags, r.groupFlags);
                add(names.clips, r.hotspots);
            } else if constexpr (std::is_same_v<R, WindowDropRule>) {
                add(names.flags, r.setFlags);
                add(names.windows, r.windows);
            } else if constexpr (std::is_same_v<R, ZoomOrWindowRule>) {
                add(names.flags, r.windowFlags);
                add(names.windows, r.windows);
                add(names.flags, r.setFlags);
                add(names.clips, r.hotspots);
            } else if constexpr (std::is_same_v<R, SharedPieceRule>) {
                add(names.flags, r.slotFlags);
                add(names.clips, r.hotspots);
            }
        },
        rule);
    return names;
}

std::string ruleName(const ItemRule& rule) {
    // Indexed by the variant's index, so the order must follow the alternatives of ItemRule
    // exactly. The compiler doesn't check this: inserting a layout in one place only shifts the
    // names after it.
    static const char* const names[] = {"NotDraggable",    "UnmatchedRule",  "ZoomDropRule",     "RoomDropRule",
                                        "PieceSlotRule",   "SubClipDropRule", "GroupSlotRule",   "NumberedHitRule",
                                        "WindowDropRule",  "ZoomOrWindowRule", "LensDropRule",   "SharedPieceRule",
                                        "PlayReturnRule"};
    return names[rule.index()];
}

}  // namespace latchkey::engine
