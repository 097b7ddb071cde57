// The checks of a level's tables: sizes, ranges, the rule rows' layouts and the numbers they name,
// the rooms' hotspot ranges and set-ups, and the window tables.
#include "engine/sheet/table_check.h"

#include "engine/widgets/puzzle_widget.h"

#include <cstdlib>
#include <type_traits>
#include <variant>

namespace latchkey::engine {

namespace {

// The names the faults give some of the tables, which tests and the sheets' authors read: bound here
// once.
constexpr const char* kRulesTable = "OBJECT_PROC_ARR";
constexpr const char* kWindowItemsTable = "GME_IN_WIN_ARR";
constexpr const char* kWindowConsumptionTable = "GME_IN_WIN_OBJ_ARR";
constexpr const char* kArrowsTable = "GME_BTNARR";
constexpr const char* kArrowTargetsTable = "GME_LBLARR";

// Gathers faults instead of stopping at the first: each check appends its lines to one shared
// list, in the order the checks are called, and take() hands the list over at the end.
class Checker {
public:
    explicit Checker(const LevelTables& t) : t_(t) {}

    void fault(std::string text) { faults_.push_back(std::move(text)); }
    std::vector<std::string> take() { return std::move(faults_); }

    // A table numbered from `first` that should hold `want` entries. Its faults count the places up to
    // the last number, the unused ones before the first included, as the level's tables have always
    // been counted in them (places()).
    void size(const char* what, int first, int have, int want) {
        // With first 1, five entries and six wanted, the fault reads "holds 6 entries, expected
        // 7", since place 0 is counted on both sides.
        if (have != want)
            fault(std::string(what) + " holds " + std::to_string(first + have) + " entries, expected " +
                  std::to_string(first + want));
    }
    template <typename Table>
    void size(const char* what, const Table& table, int want) {
        size(what, table.first(), table.count(), want);
    }
    template <typename Table>
    static int places(const Table& table) {
        return table.first() + table.count();
    }
    void inRange(const std::string& where, const char* what, int value, int first, int last) {
        // Both ends belong to the range. When last is below first, as for a count of 0 with
        // numbers from 1, no value passes.
        if (value < first || value > last)
            fault(where + ": " + what + " " + std::to_string(value) + " is outside " + std::to_string(first) + ".." +
                  std::to_string(last));
    }
    void flags(const std::string& where, const std::vector<int>& values) {
        for (int f : values) inRange(where, "flag", f, 1, t_.flagCount);
    }
    void hotspots(const std::string& where, const std::vector<int>& values) {
        for (int k : values) inRange(where, "hotspot", k, 1, t_.hotspotCount);
    }
    void windows(const std::string& where, const std::vector<int>& values) {
        for (int n : values) inRange(where, "window", n, 1, t_.windowCount());
    }
    // A reference names either a flag or a piece of an item, and the two are held to different
    // ranges. An item with no entry in piecesPerItem counts as having one piece, so piece 1 passes
    // and piece 2 is a fault.
    void ref(const std::string& where, const FlagRef& r) {
        if (r.kind == FlagRef::Kind::Flag) {
            inRange(where, "flag", r.number, 1, t_.flagCount);
            return;
        }
        inRange(where, "item", r.number, 1, t_.itemCount);
        const int* pieces = t_.piecesPerItem.find(r.number);
        inRange(where, "piece", r.piece, 1, pieces ? *pieces : 1);
    }

    void rules();
    void rooms();
    void windowTables();
    void scripts();

private:
    void steps(const std::string& where, const Steps& list);
    // The state's label is added to the place, so a fault in a step tells which state of the clip
    // holds it.
    void clipScript(const std::string& where, const ClipScript& script) {
        for (const auto& [label, list] : script.states) steps(where + " at " + label, list);
    }

    // Held by reference, not copied: the tables must outlive the checker.
    const LevelTables& t_;
    std::vector<std::string> faults_;
};

void Checker::rules() {
    if (t_.rules.empty()) return;  // the level has not written its rule table yet
    size(kRulesTable, t_.rules, t_.itemCount);
    // Runs over the rows present rather than to itemCount, so a table of the wrong length gets its
    // size fault and its rows are still read.
    for (int i = 1; i <= t_.rules.count(); ++i) {
        const std::string where = "rule of item " + std::to_string(i);
        const RuleReading reading = readRule(t_.rules.at(i));
        // A row that fits no layout yields no rule to take names from, so it gets this one fault
        // and the next row follows.
        if (!reading.fault.empty()) {
            fault(where + ": " + reading.fault);
            continue;
        }
        const RuleNames names = namesOf(reading.rule);
        flags(where, names.flags);
        // Clips are held to the hotspot range unless the rule marks them as room clips.
        if (!names.roomClips) hotspots(where, names.clips);
        windows(where, names.windows);
        for (int frame : names.roomFrames) inRange(where, "room frame", frame, t_.firstRoomFrame(), t_.lastRoomFrame());
    }
}

void Checker::rooms() {
    if (t_.rooms.empty()) return;  // the level has not written its rooms yet
    size("rooms", t_.rooms, t_.roomCount);
    for (int r = 1; r <= t_.rooms.count(); ++r) {
        const RoomTable& room = t_.rooms.at(r);
        const std::string where = "room " + std::to_string(r);
        // A last hotspot below the first means the room has none, so neither its range nor
        // overlaps are checked.
        if (room.lastHotspot >= room.firstHotspot) {
            inRange(where, "first hotspot", room.firstHotspot, 1, t_.hotspotCount);
            inRange(where, "last hotspot", room.lastHotspot, 1, t_.hotspotCount);
            // Looks back at earlier rooms only, so an overlapping pair is reported once, under the
            // room with the higher number.
            for (int o = 1; o < r; ++o) {
                const RoomTable& other = t_.rooms.at(o);
                // An empty range must be passed over, as the test below could take it for an
                // overlap: 5..4 against 1..10 gives 1 <= 4 and 5 <= 10.
                if (other.lastHotspot < other.firstHotspot) continue;
                // Two ranges meet when each starts no later than the other ends: 1..5 and 5..9
                // share hotspot 5 and are a fault, while 1..5 and 6..9 are not.
                if (room.firstHotspot <= other.lastHotspot && other.firstHotspot <= room.lastHotspot)
                    fault(where + ": hotspots " + std::to_string(room.firstHotspot) + ".." +
                          std::to_string(room.lastHotspot) + " overlap those of room " + std::to_string(o));
            }
        }
        for (int item : room.roomItems) inRange(where, "room item", item, 1, t_.itemCount);
        for (int k : room.setups) {
            // A set-up may name a hotspot's script or a room clip's; either one is enough.
            if (!t_.scripts.hotspots.count(k) && !t_.scripts.roomClips.count(k))
                fault(where + ": set-up of m" + std::to_string(k) + " has no script");
        }
    }
}

void Checker::windowTables() {
    if (t_.windowItems.count() != t_.windowConsumption.count())
        fault(std::string(kWindowItemsTable) + " holds " + std::to_string(places(t_.windowItems)) + " entries but " +
              kWindowConsumptionTable + " " + std::to_string(places(t_.windowConsumption)));
    // This loop and the next each go by their own table's count, so tables of unequal length are
    // not read past their ends.
    for (int n = 1; n <= t_.windowItems.count(); ++n)
        inRange("window " + std::to_string(n), "item", t_.windowItems.at(n), 1, t_.itemCount);
    for (int n = 1; n <= t_.windowConsumption.count(); ++n) {
        const auto& c = t_.windowConsumption.at(n);
        const std::string where = "window " + std::to_string(n);
        // The two lists are read side by side by one index, so unequal lengths end this window's
        // check before an entry could be read past the shorter list.
        if (c.consumeKinds.size() != c.consumeRefs.size()) {
            fault(where + ": consumeKinds holds " + std::to_string(c.consumeKinds.size()) +
                  " entries but consumeRefs " + std::to_string(c.consumeRefs.size()));
            continue;
        }
        for (std::size_t e = 0; e < c.consumeKinds.size(); ++e) {
            const RuleAtom& entry = c.consumeRefs[e];
            const int kind = c.consumeKinds[e];
            // std::get_if gives null when the entry holds another type, so at most one of number
            // and text is set. The kind then has to agree with the one that is.
            const int* number = std::get_if<int>(&entry);
            const auto* text = std::get_if<std::string>(&entry);
            if (kind == 0 && number) {
                inRange(where, "item", *number, 1, t_.itemCount);
            } else if (kind == 1 && number && *number == 0) {
                // never consumed
            } else if (kind == 2 && text && text->find('_') != std::string::npos) {
                // For "12_3" the cut is at 2, which gives item 12 and piece 3. Text without digits
                // reads as 0 in atoi, so "x_3" becomes item 0 and fails the range check.
                const auto cut = text->find('_');
                ref(where, FlagRef::item(std::atoi(text->substr(0, cut).c_str()), std::atoi(text->c_str() + cut + 1)));
            } else {
                // The entry is counted from 0 here, unlike windows and items, which count from 1.
                fault(where + ": consumption entry " + std::to_string(e) + " of kind " + std::to_string(kind) +
                      " has a reference of the wrong shape");
            }
        }
    }
}

// Walks a list and, through body and orElse, the steps nested in it; empty lists end the
// recursion. Nested steps keep the same place text, so a fault names the script but not the depth.
void Checker::steps(const std::string& where, const Steps& list) {
    for (const Step& s : list) {
        // What number means depends on the op: a flag for SetFlag, an item for Splice. For other
        // ops it is not checked here.
        if (s.op == Op::SetFlag) inRange(where, "flag", s.number, 1, t_.flagCount);
        if (s.op == Op::Splice) inRange(where, "item", s.number, 1, t_.itemCount);
        if (s.op == Op::Hook && !t_.scripts.hooks.count(s.name)) fault(where + ": hook " + s.name + " is not given");
        for (const auto& r : s.cond.refs) ref(where, r);
        if (s.op == Op::Widget && !s.widget) fault(where + ": a widget step without its widget");
        // The null test also covers the widget step faulted just above. The widget checks its own
        // data and is handed the same fault list.
        if (s.widget) s.widget->check(t_, where, faults_);
        steps(where, s.body);
        steps(where, s.orElse);
    }
}

void Checker::scripts() {
    // The place text grows on the way down: hotspot 7's close-up in a state labelled "open" is
    // reported as "script of m7 close-up at open".
    for (const auto& [k, h] : t_.scripts.hotspots) {
        const std::string where = "script of m" + std::to_string(k);
        steps(where + " closed", h.closed);
        clipScript(where + " close-up", h.closeup);
        clipScript(where + " picture", h.picture);
        for (const auto& [part, states] : h.parts) clipScript(where + " part " + part, states);
    }
    for (const auto& [k, s] : t_.scripts.roomClips) clipScript("script of room clip m" + std::to_string(k), s);
    for (const auto& [n, s] : t_.scripts.windows) clipScript("script of window " + std::to_string(n), s);
}

}  // namespace

// Runs all the groups of checks whatever the earlier ones found, so one call can report faults
// from several tables. The sizes come first, then completion and arrows, then rules, rooms,
// windows and scripts.
std::vector<std::string> validateTables(const LevelTables& t) {
    Checker check(t);
    check.size("piecesPerItem", t.piecesPerItem, t.itemCount);
    // The first number is given by hand here: 10 entries against 12 hotspots read as "holds 11
    // entries, expected 13".
    check.size("initialComplete", 1, t.initialComplete.count(), t.hotspotCount);
    check.size("completion table", t.completion, t.hotspotCount);
    check.size(kArrowsTable, t.buttons, t.roomCount);
    check.size(kArrowTargetsTable, t.buttonLabels, t.roomCount);
    for (int k = 1; k <= t.completion.count(); ++k)
        for (const auto& r : t.completion.at(k)) check.ref("completion of hotspot " + std::to_string(k), r);
    for (int f = t.buttonLabels.first(); f <= t.buttonLabels.last(); ++f) {
        // Right and left lead to a room; up and down lead nowhere of their own.
        for (const Arrow a : {Arrow::Right, Arrow::Left}) {
            const std::string& label = t.buttonLabels.at(f)[a];
            // The two arrow tables may differ in length, so the row is looked up with find(); a
            // frame without one counts as showing no arrow.
            const ButtonRow* row = t.buttons.find(f);
            const bool shown = row && (*row)[a] == 1;
            if (shown && label.empty())
                check.fault("room frame " + std::to_string(f) + ": arrow " + std::to_string(arrowNumber(a)) +
                            " shows but leads nowhere");
            // A label is checked even when its arrow is not shown.
            if (!label.empty()) {
                // "a12" gives room 12. A lone "a", or a label that starts with another letter,
                // gives 0, which the next test rejects because rooms count from 1.
                const int room = label.size() > 1 && label[0] == 'a' ? std::atoi(label.c_str() + 1) : 0;
                if (room < 1 || room > t.roomCount)
                    check.fault("room frame " + std::to_string(f) + ": arrow leads to " + label + ", not a room");
            }
        }
    }
    check.rules();
    check.rooms();
    check.windowTables();
    check.scripts();
    // Moves the list out of the checker, so it has to come after the last check.
    return check.take();
}

}  // namespace latchkey::engine
