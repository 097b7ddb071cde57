// Reads the solver's state from the game's public fields and clips.
#include "app/solver_state.h"

#include <algorithm>

#include "app/scenario_paths.h"
#include "engine/save_slot.h"

namespace latchkey::app {
namespace {

using platform::ClipRef;
using platform::StoreValue;

int onesIn(const StoreValue& value) {
    if (value.is_array()) {
        int ones = 0;
        for (const auto& entry : value) ones += onesIn(entry);
        return ones;
    }
    return value.is_number_integer() && value.get<int>() == 1 ? 1 : 0;
}

bool isClock(const std::string& key) { return key == "TIMECNT" || key == "Score"; }

int intField(const StoreValue& slot, const char* key) {
    const auto it = slot.find(key);
    return it != slot.end() && it->is_number_integer() ? it->get<int>() : 0;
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
    const ClipRef window = root->child("IN_WIN_PAN");
    if (!window) return "-";
    const std::string label = window->currentLabel();
    if (label == "empty") return "closed";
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

}  // namespace

ClipRef levelRoot(const Game& game) { return lookUpPath(game, "@level").clip; }

PlayState readPlayState(const Game& game) {
    PlayState state;
    const ClipRef root = levelRoot(game);
    const platform::FieldTable* fields = game.levelFields();
    if (!root || !fields) {
        state.key = "no level; screen " + game.mainTimeline()->currentLabel();
        state.summary = state.key;
        return state;
    }
    StoreValue keyed = StoreValue::object();
    state.slot = StoreValue::object();
    for (const auto& key : engine::slotKeys()) {
        StoreValue value = fields->read(key).value_or(StoreValue());
        state.slot[key] = value;
        if (isClock(key)) continue;
        if (key == "GME_ARRAY" && value.is_array()) std::sort(value.begin(), value.end());
        keyed[key] = std::move(value);
    }
    for (const char* key : {"HIT_ID_ARR", "OBJECTTAKE_ARR", "COMPLETE_ARR"}) state.progress += onesIn(state.slot[key]);
    const std::string label = root->currentLabel();
    const std::string room = roomOf(label);
    state.finished = label == "FinalPage";
    state.inPlay = !room.empty();
    const int hotspot = intField(state.slot, "GME_TOPCOUNT");
    const std::string closeup = state.inPlay ? closeupPrint(root->child("Clip" + room), hotspot) : "-";
    const std::string window = state.inPlay ? windowPrint(root) : "-";
    const auto ending = game.shellFields().read("LevelCompletbg");
    state.ending = ending && ending->is_boolean() && ending->get<bool>();
    // An item used where its row has more places stays in the panel, hidden: it is held but can no
    // longer be used, which the slot does not say.
    std::string hidden;
    if (const ClipRef panel = lookUpPath(game, "@panel").clip; panel && state.slot["GME_ARRAY"].is_array()) {
        for (const auto& item : state.slot["GME_ARRAY"]) {
            const ClipRef icon = panel->child("md" + item.dump());
            if (icon && !icon->visible()) hidden += " " + item.dump();
        }
    }
    // The buttons shown are part of the screen: a window left open by a zoom-out hides its close
    // button until its item is pressed again, and only then can it be closed.
    std::string buttons;
    for (const char* name : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "CloseBtn"}) {
        const ClipRef button = root->child(name);
        buttons += button && visibleChain(button) ? name[0] : '-';
    }
    state.screen = label + "|" + closeup + "|" + window + "|" + buttons + "|hidden" + hidden;
    state.key = state.screen + (state.ending ? "|ending|" : "|") + keyed.dump();

    std::string panel;
    for (const auto& item : state.slot["GME_ARRAY"]) panel += (panel.empty() ? "" : " ") + item.dump();
    state.summary = "room " + label + ", close-up " + closeup + ", window " + window + ", buttons " + buttons + ", panel [" + panel + "]" +
                    (hidden.empty() ? "" : ", hidden in it:" + hidden);
    return state;
}

}  // namespace latchkey::app
