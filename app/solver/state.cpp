// Reads the solver's state from the game's public fields and clips.
#include "app/solver/state.h"

#include <algorithm>

#include "app/scenario/paths.h"
#include "engine/art_names.h"
#include "engine/progress/slot_keys.h"
#include "engine/tables/level_tables.h"
#include "engine/progress/save_slot.h"

namespace latchkey::app {
namespace {

using platform::ClipRef;
using platform::StoreValue;
namespace slotkeys = engine::slotkeys;

int onesIn(const StoreValue& value) {
    if (value.is_array()) {
        int ones = 0;
        for (const auto& entry : value) ones += onesIn(entry);
        return ones;
    }
    return value.is_number_integer() && value.get<int>() == 1 ? 1 : 0;
}

bool isClock(const std::string& key) { return key == slotkeys::kSecondsLeft || key == slotkeys::kScore; }
// What the view decides: the open close-up (and its place among the room's clips), the room.
bool isView(const std::string& key) {
    return key == slotkeys::kOpenHotspot || key == slotkeys::kOpenHotspotDepth || key == slotkeys::kRoomFrame;
}

// The slot as the keys compare it: the clocks left out, the panel as a set (in the order of the
// items' numbers), and the view too unless `withView`.
StoreValue keyedSlot(const StoreValue& slot, bool withView) {
    StoreValue keyed = StoreValue::object();
    for (const auto& key : engine::slotKeys()) {
        if (isClock(key) || (!withView && isView(key))) continue;
        StoreValue value = slot.at(key);
        if (key == slotkeys::kPanel && value.is_array()) std::sort(value.begin(), value.end());
        keyed[key] = std::move(value);
    }
    return keyed;
}

std::string listed(const std::vector<int>& items) {
    std::string out;
    for (const int item : items) out += " " + std::to_string(item);
    return out;
}

// The open close-up of hotspot k in the room clip: its label and the labels of its views m<k>_<j>.
std::string closeupPrint(const ClipRef& room, int hotspot) {
    if (!room || hotspot <= 0) return "-";
    const std::string name = "m" + std::to_string(hotspot);
    const ClipRef clip = room->child(name);
    if (!clip) return name + ":none";
    std::string out = name + ":" + clip->currentLabel();
    for (const auto& child : clip->children()) {
        if (!child || child->name().rfind(name + "_", 0) != 0) continue;
        out += " " + child->name() + ":" + child->currentLabel() + (child->visible() ? "" : "(hidden)");
    }
    return out;
}

std::string windowPrint(const ClipRef& root) {
    const ClipRef window = root->child(engine::artnames::kWindowPanel);
    if (!window) return "-";
    const std::string label = window->currentLabel();
    if (label == engine::artnames::kWindowClosed) return "closed";
    const int frame = window->currentFrame();
    std::string out = std::to_string(frame);
    if (const ClipRef content = window->child("in_" + std::to_string(frame))) out += ":" + content->currentLabel();
    return out;
}

std::string roomOf(const std::string& label) {
    if (label.size() < 2 || label[0] != 'a') return {};
    if (!std::all_of(label.begin() + 1, label.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return label.substr(1);
}

struct Screen {
    std::string label;    // the level root's label: a room, the result page
    std::string closeup;  // the open close-up and its views, "-" for none
    std::string window;   // the open inspection window, "-" outside a room
    std::string buttons;  // the arrows and close buttons shown
    std::vector<int> hidden;  // panel items held but hidden, in the order of their numbers
    // The open window's number when its item is no longer usable: closed, it does not open again.
    int leftOpen = 0;
    std::string print() const {
        return label + "|" + closeup + "|" + window + "|" + buttons + "|hidden" + listed(hidden) +
               (leftOpen ? "|left open " + std::to_string(leftOpen) : "");
    }
};

Screen readScreenParts(const Game& game, const ClipRef& root, const platform::FieldTable& fields) {
    Screen screen;
    screen.label = root->currentLabel();
    const std::string room = roomOf(screen.label);
    const auto topcount = fields.read(slotkeys::kOpenHotspot);
    const int hotspot = topcount && topcount->is_number_integer() ? topcount->get<int>() : 0;
    screen.closeup = room.empty() ? "-" : closeupPrint(root->child("Clip" + room), hotspot);
    screen.window = room.empty() ? "-" : windowPrint(root);
    // An item used where its row has more places stays in the panel, hidden: it is held but can no
    // longer be used, which the slot does not say.
    const ClipRef panel = lookUpPath(game, "@panel").clip;
    const StoreValue held = fields.read(slotkeys::kPanel).value_or(StoreValue());
    std::vector<int> usable;  // held and not hidden
    if (panel && held.is_array()) {
        for (const auto& item : held) {
            if (!item.is_number_integer()) continue;
            const ClipRef icon = panel->child("md" + item.dump());
            (icon && !icon->visible() ? screen.hidden : usable).push_back(item.get<int>());
        }
        // In the order of their numbers, as the panel counts as a set.
        std::sort(screen.hidden.begin(), screen.hidden.end());
    }
    const ClipRef window = room.empty() ? ClipRef() : root->child(engine::artnames::kWindowPanel);
    if (const engine::LevelTables* tables = game.levelTables();
        tables && window && window->currentLabel() != engine::artnames::kWindowClosed) {
        const int n = window->currentFrame();
        const int* of = tables->windowItems.find(n);
        const int item = of ? *of : 0;
        if (item > 0 && std::find(usable.begin(), usable.end(), item) == usable.end()) screen.leftOpen = n;
    }
    // The buttons shown are part of the screen: a window left open by a zoom-out hides its close
    // button until its item is pressed again, and only then can it be closed.
    for (const char* name : engine::artnames::kViewButtons) {
        const ClipRef button = root->child(name);
        screen.buttons += button && visibleChain(button) ? name[0] : '-';
    }
    return screen;
}

}  // namespace

ClipRef levelRoot(const Game& game) { return lookUpPath(game, "@level").clip; }

bool levelEnding(const Game& game) {
    const auto ending = game.shellFields().read("LevelCompletbg");
    return ending && ending->is_boolean() && ending->get<bool>();
}

std::string readScreen(const Game& game) {
    const ClipRef root = levelRoot(game);
    const platform::FieldTable* fields = game.levelFields();
    if (!root || !fields) return "no level; screen " + game.mainTimeline()->currentLabel();
    return readScreenParts(game, root, *fields).print();
}

PlayState readPlayState(const Game& game) {
    PlayState state;
    const ClipRef root = levelRoot(game);
    const platform::FieldTable* fields = game.levelFields();
    if (!root || !fields) {
        state.key = "no level; screen " + game.mainTimeline()->currentLabel();
        state.summary = state.key;
        return state;
    }
    state.slot = StoreValue::object();
    for (const auto& key : engine::slotKeys()) state.slot[key] = fields->read(key).value_or(StoreValue());
    for (const char* key : {slotkeys::kFlags, slotkeys::kPiecesTaken, slotkeys::kFinishedHotspots}) state.progress += onesIn(state.slot[key]);
    const Screen screen = readScreenParts(game, root, *fields);
    state.finished = screen.label == engine::artnames::kResultPage;
    state.inPlay = !roomOf(screen.label).empty();
    state.ending = levelEnding(game);
    state.screen = screen.print();
    state.hidden = screen.hidden;
    state.leftOpen = screen.leftOpen;
    state.key = state.screen + (state.ending ? "|ending|" : "|") + keyedSlot(state.slot, true).dump();

    std::string panel;
    for (const auto& item : state.slot[slotkeys::kPanel]) panel += (panel.empty() ? "" : " ") + item.dump();
    state.summary = "room " + screen.label + ", close-up " + screen.closeup + ", window " + screen.window + ", buttons " +
                    screen.buttons + ", panel [" + panel + "]" +
                    (screen.hidden.empty() ? "" : ", hidden in it:" + listed(screen.hidden));
    return state;
}

std::string progressKeyOf(const PlayState& state) {
    if (!state.slot.is_object()) return {};  // no level
    return (state.finished ? "finished|" : "") + listed(state.hidden) +
           (state.leftOpen ? "|left open " + std::to_string(state.leftOpen) : "") + (state.ending ? "|ending|" : "|") +
           keyedSlot(state.slot, false).dump();
}

}  // namespace latchkey::app
