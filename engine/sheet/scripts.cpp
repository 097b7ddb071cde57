// The script sheet: for each hotspot, animated room clip and window, a variant of script_variants.h
// by name with its parameters (and states extended or replaced), or its states as raw steps. Every
// operation of the script language has a JSON form (docs/level-format.md).
#include <algorithm>
#include <functional>
#include <map>

#include "engine/sheet/script_variants.h"
#include "engine/sheet/parts.h"

namespace latchkey::engine {

namespace {

// How many pieces an item has, 1 for an item the sheet does not size.
int piecesOf(const Numbered<int>& piecesPerItem, int item) {
    // An item without an entry counts as one piece, so the only piece number a sheet may give for
    // it is 1.
    const int* pieces = piecesPerItem.find(item);
    return pieces ? *pieces : 1;
}

using namespace script;

// The sizes of a level hold no count of room clips, so their keys are checked against this fixed
// limit instead.
constexpr int kMaxClip = 999;
// The longest delay a sheet may ask for, one minute; it bounds both the "after" step and the delay
// of "effectInRoom".
constexpr int kMaxDelayMs = 60000;

// The labels `steps` go to at once as they run: their gotoStop and gotoPlay steps, in either branch of
// an "if". Not those of "on" (another clip's), "armClick" and "after" (later, from the event loop).
void labelsGoneTo(const Steps& steps, std::vector<std::string>& out) {
    for (const Step& s : steps) {
        if (s.op == Op::GotoStop || s.op == Op::GotoPlay) out.push_back(s.name);
        // Both branches count, whatever the condition says. The check is therefore stricter than a
        // run: "a1" going to "a2" if flag 3 is set and "a2" going to "a1" if it is clear is still
        // reported as a loop.
        if (s.op == Op::If) {
            labelsGoneTo(s.body, out);
            labelsGoneTo(s.orElse, out);
        }
    }
}

// A state whose steps go to another state's label runs that state's steps at once, inside its own: states
// that go round to where they began would run one another without end. The first such round, as
// "a1 -> a2 -> a1", or "" when there is none. A state that goes to its own label counts (it may have
// left its frame first).
std::string loopOfStates(const ClipScript& script) {
    const auto& states = script.states;
    std::map<std::string, std::size_t> index;
    // emplace keeps the first state of a given name, the same one stateOf finds.
    for (std::size_t i = 0; i < states.size(); ++i) index.emplace(states[i].first, i);
    std::vector<std::vector<std::size_t>> next(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::vector<std::string> labels;
        labelsGoneTo(states[i].second, labels);
        // A label without a state in this script has no steps to run, so it adds no edge; the "a4"
        // of doneLook is such a label unless the sheet adds it.
        for (const std::string& label : labels)
            if (const auto it = index.find(label); it != index.end()) next[i].push_back(it->second);
    }
    // Depth first from each state, on a stack of its own: a sheet may hold many thousands of states.
    enum class Seen { no, onTheWay, done };
    // onTheWay marks exactly the states now on the stack, so meeting one closes a loop. A done
    // state has had its edges followed without finding one and is not entered again, which keeps
    // the work in proportion to states and edges.
    std::vector<Seen> seen(states.size(), Seen::no);
    struct Visit {
        std::size_t state;
        std::size_t nextEdge;
    };
    std::vector<Visit> way;
    for (std::size_t start = 0; start < states.size(); ++start) {
        if (seen[start] != Seen::no) continue;
        seen[start] = Seen::onTheWay;
        way.push_back({start, 0});
        while (!way.empty()) {
            // This reference points into the stack, and the push_back below may move the stack's
            // entries. Nothing may use it after that push, which is why nextEdge is advanced as
            // the edge is read.
            Visit& at = way.back();
            if (at.nextEdge == next[at.state].size()) {
                seen[at.state] = Seen::done;
                way.pop_back();
                continue;
            }
            const std::size_t to = next[at.state][at.nextEdge++];
            // With a0 -> a1 -> a2 -> a1 the stack holds a0, a1, a2 when a1 comes up again. The
            // text starts at a1, not at a0, and reads "a1 -> a2 -> a1". A state going to itself
            // gives "a3 -> a3".
            if (seen[to] == Seen::onTheWay) {
                std::string loop;
                auto it = std::find_if(way.begin(), way.end(), [to](const Visit& v) { return v.state == to; });
                for (; it != way.end(); ++it) loop += states[it->state].first + " -> ";
                return loop + states[to].first;
            }
            if (seen[to] == Seen::no) {
                seen[to] = Seen::onTheWay;
                way.push_back({to, 0});
            }
        }
    }
    return {};
}

// Turns the script section into SceneScripts by descending the sheet: a section gives numbered
// entries, an entry gives clip scripts, a clip script comes from a variant or raw states, and both
// end in stepList, step and cond. The methods keep no state between calls; they share only names_,
// whose piecesPerItem must be set because it is dereferenced without a test. The first fault ends
// the whole reading by a throw.
class ScriptReader {
public:
    explicit ScriptReader(const ScriptNames& names) : names_(names) {}

    SceneScripts read(const SheetNode& node) {
        node.keys({"hotspots", "roomClips", "windows"});
        SceneScripts s;
        // Each of the three sections may be left out; its table then gets no entries from here.
        if (const auto hotspots = node.find("hotspots"))
            for (const auto& [key, value] : hotspots->members())
                s.hotspots[numbered(key, value, "hotspot", value.sizes().hotspots)] = hotspot(value);
        if (const auto clips = node.find("roomClips"))
            for (const auto& [key, value] : clips->members())
                s.roomClips[numbered(key, value, "room clip", kMaxClip)] = clipScript(value);
        if (const auto windows = node.find("windows"))
            for (const auto& [key, value] : windows->members())
                s.windows[numbered(key, value, "window", value.sizes().windows)] = clipScript(value);
        return s;
    }

private:
    static int numbered(const std::string& key, const SheetNode& value, const char* what, int count) {
        // "12" goes 0, 1, 12. A negative n stays -1 for the rest of the key, so "1x2" ends as -1.
        // The limit is tested before multiplying: "1000000" stands at 100000 after six digits and
        // turns to -1 at the seventh, far from overflowing an int.
        int n = 0;
        // -1 once anything but a digit comes, or the number grows past any level's count.
        for (char c : key) n = n >= 0 && c >= '0' && c <= '9' && n < 100000 ? n * 10 + (c - '0') : -1;
        // A leading zero is refused so that each number has one spelling; otherwise "7" and "07"
        // would write the same entry. With a count of 0 every key fails, so the sizes of hotspots
        // and windows must be known before the scripts are read.
        if (key.empty() || key[0] == '0' || n < 1 || n > count)
            value.fail("the key \"" + key + "\" is not a " + what + " of the level (1.." + std::to_string(count) + ")");
        return n;
    }

    // Every key is optional, and a missing one leaves its member as HotspotScript sets it up.
    HotspotScript hotspot(const SheetNode& node) const {
        node.keys({"closed", "room", "closeup", "picture", "parts"});
        HotspotScript h;
        if (const auto closed = node.find("closed")) h.closed = closedSteps(*closed);
        if (const auto room = node.find("room")) {
            if (node.has("closed")) room->fail("a hotspot draws its closed state either on its room picture (\"closed\") or on itself (\"room\"), not both");
            // The "a2" test below runs on the finished script, so it also catches a state that
            // comes from a variant, "extend" or "replace". Of the variants, only "offerAtOnce",
            // "clueView", "doneLook" and "roomSequel" write no "a2" and can serve here as they
            // are.
            h.room = clipScript(*room);
            for (const auto& [label, steps] : h.room.states)
                if (label == "a2") room->fail("\"a2\" of the hotspot itself is its zoomed state, the engine's own");
        }
        if (const auto closeup = node.find("closeup")) h.closeup = clipScript(*closeup);
        if (const auto picture = node.find("picture")) h.picture = clipScript(*picture);
        if (const auto parts = node.find("parts"))
            for (const auto& [child, value] : parts->members()) h.parts.emplace_back(child, clipScript(value));
        return h;
    }

    // --- clip scripts

    ClipScript clipScript(const SheetNode& node) const {
        // The loop check has to come after "extend" and "replace", because either can close a loop
        // the variant does not have. A "drop" whose "a3" is extended with a gotoStop to "a1" fails
        // as "a1 -> a3 -> a1", since "a1" goes to "a3" when its flag is set.
        ClipScript script = clipStates(node);
        if (const std::string loop = loopOfStates(script); !loop.empty())
            node.fail("its states go to one another without end: " + loop +
                      " (each runs the next one's steps as it goes there)");
        return script;
    }

    ClipScript clipStates(const SheetNode& node) const {
        // keys() is called here only for its refusal: it throws for a value that is not an object,
        // before the lookups below need one.
        if (!node.isObject()) node.keys({});
        if (!node.has("variant")) {
            node.keys({"states"});
            return states(node.at("states"));
        }
        ClipScript script = clipVariant(node);
        // "extend" is applied before "replace", so for a label named in both the replacement wins
        // and the added steps are lost. Extra steps go after the variant's own: "a3" of a drop
        // with an offer runs stop, unlock, offer, then the extras.
        if (const auto extend = node.find("extend"))
            for (const auto& [label, steps] : extend->members()) {
                if (label.empty()) steps.fail("a label cannot be empty");
                Steps extra = stepList(steps);
                Steps& at = stateOf(script, label);
                at.insert(at.end(), extra.begin(), extra.end());
            }
        if (const auto replace = node.find("replace"))
            for (const auto& [label, steps] : replace->members()) {
                if (label.empty()) steps.fail("a label cannot be empty");
                // A label the variant lacks is added as a new state, here as in "extend", so a
                // misspelt label raises no fault.
                stateOf(script, label) = stepList(steps);
            }
        return script;
    }

    ClipScript states(const SheetNode& node) const {
        ClipScript script;
        // States are stored in the order the sheet gives them. The label is checked only for being
        // empty; whether the clip has it is not tested here.
        for (const auto& [label, steps] : node.members()) {
            if (label.empty()) steps.fail("a label cannot be empty");
            script.states.emplace_back(label, stepList(steps));
        }
        return script;
    }

    // A missing "offer" gives an empty list, for which the variants taking this result build no
    // offer step.
    std::vector<int> offered(const SheetNode& node) const {
        const auto list = node.find("offer");
        return list ? list->items() : std::vector<int>{};
    }

    ClipScript clipVariant(const SheetNode& node) const {
        const SheetNode name = node.at("variant");
        const std::string variant = name.text();
        // Adds the keys common to all variants to the variant's own. It is called before any
        // parameter is read, so a misspelt "flagg" is reported as an unknown key, with the known
        // ones listed, rather than as a missing "flag".
        const auto with = [&](std::initializer_list<std::string_view> params) {
            std::vector<std::string_view> keys{"variant", "extend", "replace"};
            keys.insert(keys.end(), params.begin(), params.end());
            allowOnly(node, keys);
        };
        if (variant == "drop" || variant == "clickToAdvance") {
            with({"flag", "offer"});
            const int flag = node.at("flag").flag();
            return variant == "drop" ? drop(flag, offered(node)) : clickToAdvance(flag, offered(node));
        }
        if (variant == "twoSteps") {
            with({"first", "second", "offer"});
            return twoSteps(node.at("first").flag(), node.at("second").flag(), offered(node));
        }
        if (variant == "effectInRoom") {
            with({"flag", "seenFlag", "delay"});
            // A delay left out becomes 120 ms; one that is given must lie in 0..60000.
            return effectInRoom(node.at("flag").flag(), node.at("seenFlag").flag(),
                                node.integerOr("delay", kAutoZoomOutMs, 0, kMaxDelayMs));
        }
        if (variant == "revealByClick") {
            with({"first", "second"});
            return revealByClick(node.at("first").flag(), node.at("second").flag());
        }
        if (variant == "offerAtOnce") {
            with({"offer"});
            // Here "offer" is read with at(), not offered(): the variant does nothing else, so the
            // key must be given.
            return offerAtOnce(node.at("offer").items());
        }
        if (variant == "playsOnTrigger") {
            with({"flag", "trigger", "offer"});
            return playsOnTrigger(node.at("flag").flag(), cond(node.at("trigger")), offered(node));
        }
        if (variant == "puzzlePanel") {
            with({"flag", "widget", "offer"});
            return puzzlePanel(node.at("flag").flag(), widgetStep(node.at("widget")), offered(node));
        }
        if (variant == "clueView") {
            with({"flag"});
            return clueView(node.at("flag").flag());
        }
        if (variant == "roomAnimation") {
            with({"doneFlag", "trigger", "finalLabel", "atEnd", "atStart", "keepLock"});
            // "atEnd" and "atStart" may be left out; the empty lists then add nothing to the
            // states.
            const auto list = [&](const char* key) { return node.has(key) ? stepList(node.at(key)) : Steps{}; };
            return roomAnimation(node.at("doneFlag").flag(), cond(node.at("trigger")), node.at("finalLabel").label(),
                                 list("atEnd"), list("atStart"), node.booleanOr("keepLock", false));
        }
        if (variant == "doneLook") {
            with({"state", "hideTaken", "offer", "between"});
            // doneLook takes a list of conditions, but the sheet can give just one under
            // "between", so the list built here has one entry or none.
            std::vector<Cond> between;
            if (const auto look = node.find("between")) between.push_back(cond(*look));
            return doneLook(cond(node.at("state")), node.has("hideTaken") ? node.at("hideTaken").items() : std::vector<int>{},
                            offered(node), std::move(between));
        }
        if (variant == "roomSequel") {
            with({"state", "trigger", "seenFlag"});
            return roomSequel(cond(node.at("state")), cond(node.at("trigger")), node.at("seenFlag").flag());
        }
        // fail() does not return, so no script has to be given back here. A new variant needs both
        // a branch above and its name in this message.
        name.fail("unknown variant \"" + variant +
                  "\" (known for clips: \"drop\", \"clickToAdvance\", \"twoSteps\", \"effectInRoom\", "
                  "\"revealByClick\", \"offerAtOnce\", \"playsOnTrigger\", \"puzzlePanel\", \"clueView\", "
                  "\"roomAnimation\", \"doneLook\", \"roomSequel\")");
    }

    // --- room pictures

    Steps closedSteps(const SheetNode& node) const {
        // A list is taken as raw steps; anything else must name a variant of the room pictures.
        // The result is a plain list of steps with no states, so it does not pass through
        // loopOfStates.
        if (node.isList()) return stepList(node);
        const SheetNode name = node.at("variant");
        const std::string variant = name.text();
        const auto taken = [&] { return node.has("hideTaken") ? node.at("hideTaken").items() : std::vector<int>{}; };
        if (variant == "picture") {
            allowOnly(node, {"variant", "state", "hideTaken"});
            return picture(cond(node.at("state")), taken());
        }
        if (variant == "picture3") {
            allowOnly(node, {"variant", "first", "second"});
            return picture3(cond(node.at("first")), cond(node.at("second")));
        }
        if (variant == "slotPicture") {
            allowOnly(node, {"variant", "state", "slots", "hideTaken"});
            std::vector<std::pair<std::string, FlagRef>> slots;
            // Each slot pairs the name of a child clip with a reference, which may be a flag
            // number or a piece of an item.
            for (const auto& [child, ref] : node.at("slots").members()) slots.emplace_back(child, flagRef(ref));
            return slotPicture(cond(node.at("state")), std::move(slots), taken());
        }
        if (variant == "pictureWithPiece") {
            allowOnly(node, {"variant", "state", "item", "piece"});
            const int item = node.at("item").item();
            // The item is read first because it sets the range of "piece": 1..3 for an item of
            // three pieces, 1..1 for one without an entry.
            const int pieces = piecesOf(*names_.piecesPerItem, item);
            return pictureWithPiece(cond(node.at("state")), item, node.at("piece").integer(1, pieces));
        }
        name.fail("unknown variant \"" + variant +
                  "\" (known for room pictures: \"picture\", \"picture3\", \"slotPicture\", \"pictureWithPiece\")");
    }

    // --- steps

    Steps stepList(const SheetNode& node) const {
        Steps steps;
        // step() calls back here for "then", "else" and "do", so lists nest as deep as the sheet
        // writes them.
        for (const SheetNode& entry : node.list()) steps.push_back(step(entry));
        return steps;
    }

    // The form is told by shape: a text is a step without argument, "if" and the three steps with
    // a body are objects of several keys, and everything else has one key naming the operation.
    // The forms with several keys must be tried first, as soleKey() accepts only an object of one
    // key.
    Step step(const SheetNode& node) const {
        if (node.json().is_string()) return bareStep(node);
        if (node.has("if")) {
            allowOnly(node, {"if", "then", "else"});
            return when(cond(node.at("if")), stepList(node.at("then")),
                        node.has("else") ? stepList(node.at("else")) : Steps{});
        }
        for (const char* withBody : {"on", "armClick", "after"})
            if (node.has(withBody)) {
                // Only the head found first is allowed beside "do", so an object with both "on"
                // and "after" is read as an "on" and fails at its "after" key.
                allowOnly(node, {withBody, "do"});
                const SheetNode head = node.at(withBody);
                Steps body = stepList(node.at("do"));
                // The comparison goes through string_view because == on two char pointers would
                // compare addresses. For "after" the head is a number of milliseconds; for the
                // other two it is a path to a clip.
                if (std::string_view(withBody) == "after") return after(head.integer(0, kMaxDelayMs), std::move(body));
                return std::string_view(withBody) == "on" ? on(head.path(), std::move(body))
                                                          : armClick(head.path(), std::move(body));
            }
        const std::string op = node.soleKey();
        const SheetNode arg = node.at(op);
        if (op == "gotoStop") return gotoStop(arg.label());
        if (op == "gotoPlay") return gotoPlay(arg.label());
        if (op == "setFlag") return setFlag(arg.flag());
        if (op == "clearComplete") return clearComplete(arg.hotspot());
        if (op == "offer") return offer(arg.items());
        if (op == "hideTaken") return hideTaken(arg.items());
        if (op == "show") return show(arg.path());
        if (op == "hide") return hide(arg.path());
        if (op == "splice") return splice(arg.item());
        if (op == "glow") return glowOn(arg.path());
        if (op == "glow2") return glowOn(arg.path(), 2);
        if (op == "clearGlow") return glowOff(arg.path());
        if (op == "widget") return widgetStep(arg);
        if (op == "levelEnd") return levelEnd(arg.boolean());
        // Two lists are filled side by side, entry i of one belonging to entry i of the other:
        // item 3 with pieces 1 and 2, then item 5 with piece 1, gives {3, 5} and {{1, 2}, {1}}.
        if (op == "offerPieces") {
            std::vector<int> items;
            std::vector<std::vector<int>> pieces;
            for (const SheetNode& entry : arg.list()) {
                entry.keys({"item", "pieces"});
                items.push_back(entry.at("item").item());
                // The count is that of the item just pushed, so the push has to come first.
                const int count = piecesOf(*names_.piecesPerItem, items.back());
                pieces.push_back(entry.at("pieces").integers(1, count));
            }
            return offerPieces(std::move(items), std::move(pieces));
        }
        if (op == "hook") {
            const std::string name = arg.text();
            // The name is looked up while reading, so a misspelt hook fails at its place in the
            // sheet. The step itself is built from the name alone.
            if (!names_.hooks.count(name)) arg.fail("unknown hook \"" + name + "\" (the level registers none of that name)");
            return hook(name);
        }
        arg.fail("unknown step \"" + op + "\"");
    }

    static Step bareStep(const SheetNode& node) {
        // Built once, on first use. Two names differ from their operations: "setDownClip" enters
        // the sub-view and "clearDownClip" leaves it. An operation that takes an argument is not
        // listed, so a bare "setFlag" is refused as unknown.
        static const std::map<std::string, Op> bare{
            {"stop", Op::Stop},           {"play", Op::Play},
            {"playOn", Op::PlayOn},       {"lock", Op::Lock},
            {"unlock", Op::Unlock},       {"zoomOut", Op::ZoomOut},
            {"setDownClip", Op::EnterSubView}, {"clearDownClip", Op::LeaveSubView},
            {"rearmRoom", Op::RearmRoom}, {"refreshRoom", Op::RefreshRoom},
            {"markLevelComplete", Op::MarkLevelComplete}, {"resultPage", Op::ResultPage},
        };
        const std::string name = node.text();
        const auto it = bare.find(name);
        if (it == bare.end()) node.fail("unknown step \"" + name + "\"");
        return op(it->second);
    }

    Step widgetStep(const SheetNode& node) const {
        const std::string name = node.text();
        // The puzzles must be in names_ before the scripts are read. Clips naming the same puzzle
        // are given the same entry.
        const auto it = names_.puzzles.find(name);
        if (it == names_.puzzles.end()) node.fail("unknown puzzle \"" + name + "\" (not in \"puzzles\")");
        return widget(it->second);
    }

    // {"set": [refs]} or {"clear": [refs]}.
    Cond cond(const SheetNode& node) const {
        // One condition is all "set" or all "clear", as soleKey() allows a single key; testing
        // both kinds takes one "if" inside another. {"set": [3, {"item": 2}]} gives value 1 with
        // two references, flag 3 and piece 1 of item 2.
        const std::string how = node.soleKey();
        if (how != "set" && how != "clear") node.at(how).fail("a condition is {\"set\": [...]} or {\"clear\": [...]}");
        Cond c;
        c.value = how == "set" ? 1 : 0;
        for (const SheetNode& ref : node.at(how).list()) c.refs.push_back(flagRef(ref));
        return c;
    }

    FlagRef flagRef(const SheetNode& node) const { return readFlagRef(node, *names_.piecesPerItem); }

    // Does for a list of keys put together at run time what keys() does for a fixed one: an
    // initializer_list cannot be grown, and the variants add their own keys to the common ones. It
    // stops at the first unknown key and fails at that key's value.
    static void allowOnly(const SheetNode& node, const std::vector<std::string_view>& keys) {
        for (const auto& [key, value] : node.members())
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                std::string known;
                for (std::string_view k : keys) known += (known.empty() ? "\"" : ", \"") + std::string(k) + "\"";
                value.fail("unknown key \"" + key + "\" (known here: " + known + ")");
            }
    }

    // Held by reference, so the names must outlive the reader.
    const ScriptNames& names_;
};

}  // namespace

FlagRef readFlagRef(const SheetNode& node, const Numbered<int>& piecesPerItem) {
    // A number is a flag; any other value must be an object, which keys() enforces. {"item": 4}
    // means piece 1 of item 4, and a "piece" above the item's count is refused.
    if (node.json().is_number()) return FlagRef::flag(node.flag());
    node.keys({"item", "piece"});
    const int item = node.at("item").item();
    return FlagRef::item(item, node.integerOr("piece", 1, 1, piecesOf(piecesPerItem, item)));
}

// The reader lives only for this call, so its reference to `names` cannot outlast them.
SceneScripts readScripts(const SheetNode& scripts, const ScriptNames& names) { return ScriptReader(names).read(scripts); }

}  // namespace latchkey::engine
