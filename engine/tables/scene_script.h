// The scene-script language: each clip's states as data. A script is a list of labels, each with the
// steps that run when the clip reaches that label (stop or play on, lock or unlock input, set flags,
// branch on flags, arm a click area, offer objects, zoom out after a delay, start the level's end,
// arm a puzzle widget (puzzle_widget.h), ...). The engine interprets them; a level adds C++ hooks for the few scripts
// that do something of their own. script_variants.h builds the usual close-up state machines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tables/flag_ref.h"
#include "platform/clip.h"

namespace latchkey::engine {

class Level;
class PuzzleWidget;

// Holds when every reference reads `value` (1: all set; 0: all clear). No references: always holds.
struct Cond {
    std::vector<FlagRef> refs;
    int value = 1;
};

enum class Op {
    Stop,           // the clip stops where it is
    Play,
    GotoStop,       // name: label
    GotoPlay,       // name: label
    PlayOn,         // current frame + 1, playing
    Lock,           // input lock on
    Unlock,
    SetFlag,        // number: flag
    ClearComplete,  // number: hotspot, no longer finished
    If,             // cond: body, else orElse
    On,             // name: path from the clip ("@room/..." from the room clip, "@level/..." from the root)
    ArmClick,       // name: child path; a press disarms it and runs body on this clip
    Offer,          // items: Panel::offerItems on the clip
    OfferPieces,    // items, pieces: Panel::offerPieces on the clip
    HideTaken,      // items: obj<i>_0 hidden for each taken item
    Show,           // name: child path made visible
    Hide,
    After,          // number: ms; body runs then, if this clip still lives
    ZoomOut,        // Rooms::zoomOut
    EnterSubView,   // this clip shows a sub-view, which Down leaves for its "a1"
    LeaveSubView,
    Splice,         // number: item, Panel::useUp
    Widget,         // widget: arms the puzzle widget on this clip
    LevelEnd,       // number: 1 when the level is marked complete as the end sequence starts
    RearmRoom,      // Rooms::armHotspots on the room shown, over its hotspot range
    RefreshRoom,    // Rooms::setUpRoomScripts of the room shown
    MarkLevelComplete,  // the shell notes that the level is complete as its end begins
    ResultPage,     // play ends and the result page shows
    Glow,           // name: child path; number: 1 the level's glow, 2 its second glow (glow2)
    ClearGlow,      // name: child path
    Hook,           // name: the level's own C++ step
};

struct Step {
    Op op = Op::Stop;
    std::string name;
    int number = 0;
    std::vector<int> items;
    std::vector<std::vector<int>> pieces;
    Cond cond;
    std::vector<Step> body;
    std::vector<Step> orElse;
    std::shared_ptr<const PuzzleWidget> widget;
};
using Steps = std::vector<Step>;

// A clip's states: per label, the steps of its frame action.
struct ClipScript {
    std::vector<std::pair<std::string, Steps>> states;
};

// The script of hotspot k: the room picture m<k>_2 when closed, the close-up m<k>_1 when zoomed, and
// optionally frame actions of its own for the room picture. A level that draws a hotspot's state in
// the room on m<k> itself (a done look, a room sequel) gives `room` instead of `closed`.
struct HotspotScript {
    Steps closed;        // run on m<k>_2 each time m<k> shows "a1"
    ClipScript closeup;  // states of the close-up m<k>_1
    ClipScript picture;  // states of the room picture m<k>_2
    // Children of the close-up with states of their own (placed-item pictures s_<i> that animate).
    std::vector<std::pair<std::string, ClipScript>> parts;
    ClipScript room;  // states of m<k> itself: "a1" replaces the closed action, "a2" is always the zoom
};

// A step a level writes in C++: given the level and the clip the script runs on.
using ScriptHook = std::function<void(Level&, const platform::ClipRef&)>;

struct SceneScripts {
    std::map<int, HotspotScript> hotspots;     // by hotspot number
    std::map<int, ClipScript> roomClips;       // animated room clips m<k>, by number
    std::map<int, ClipScript> windows;         // window contents in_<n>, by window number
    std::map<std::string, ScriptHook> hooks;   // by name
};

// --- building steps
namespace script {

inline Cond isSet(FlagRef ref) { return {{ref}, 1}; }
inline Cond isSet(int flag) { return {{FlagRef::flag(flag)}, 1}; }
inline Cond isClear(int flag) { return {{FlagRef::flag(flag)}, 0}; }
inline Cond allSet(std::vector<FlagRef> refs) { return {std::move(refs), 1}; }
inline Cond taken(int item, int piece = 1) { return {{FlagRef::item(item, piece)}, 1}; }

inline Step op(Op o) { return Step{o, {}, 0, {}, {}, {}, {}, {}, {}}; }
inline Step named(Op o, std::string name) {
    Step s = op(o);
    s.name = std::move(name);
    return s;
}
inline Step numbered(Op o, int n) {
    Step s = op(o);
    s.number = n;
    return s;
}
inline Step stop() { return op(Op::Stop); }
inline Step play() { return op(Op::Play); }
inline Step gotoStop(std::string label) { return named(Op::GotoStop, std::move(label)); }
inline Step gotoPlay(std::string label) { return named(Op::GotoPlay, std::move(label)); }
inline Step playOn() { return op(Op::PlayOn); }
inline Step lock() { return op(Op::Lock); }
inline Step unlock() { return op(Op::Unlock); }
inline Step setFlag(int flag) { return numbered(Op::SetFlag, flag); }
inline Step clearComplete(int hotspot) { return numbered(Op::ClearComplete, hotspot); }
inline Step when(Cond cond, Steps then, Steps otherwise = {}) {
    Step s = op(Op::If);
    s.cond = std::move(cond);
    s.body = std::move(then);
    s.orElse = std::move(otherwise);
    return s;
}
inline Step on(std::string path, Steps steps) {
    Step s = named(Op::On, std::move(path));
    s.body = std::move(steps);
    return s;
}
inline Step armClick(std::string path, Steps onPress) {
    Step s = named(Op::ArmClick, std::move(path));
    s.body = std::move(onPress);
    return s;
}
inline Step offer(std::vector<int> items) {
    Step s = op(Op::Offer);
    s.items = std::move(items);
    return s;
}
inline Step offerPieces(std::vector<int> items, std::vector<std::vector<int>> pieces) {
    Step s = op(Op::OfferPieces);
    s.items = std::move(items);
    s.pieces = std::move(pieces);
    return s;
}
inline Step hideTaken(std::vector<int> items) {
    Step s = op(Op::HideTaken);
    s.items = std::move(items);
    return s;
}
inline Step show(std::string path) { return named(Op::Show, std::move(path)); }
inline Step hide(std::string path) { return named(Op::Hide, std::move(path)); }
inline Step after(int ms, Steps steps) {
    Step s = numbered(Op::After, ms);
    s.body = std::move(steps);
    return s;
}
inline Step zoomOut() { return op(Op::ZoomOut); }
inline Step enterSubView() { return op(Op::EnterSubView); }
inline Step leaveSubView() { return op(Op::LeaveSubView); }
inline Step splice(int item) { return numbered(Op::Splice, item); }
inline Step widget(std::shared_ptr<const PuzzleWidget> armed) {
    Step s = op(Op::Widget);
    s.widget = std::move(armed);
    return s;
}
inline Step levelEnd(bool levelComplete) { return numbered(Op::LevelEnd, levelComplete ? 1 : 0); }
inline Step rearmRoom() { return op(Op::RearmRoom); }
inline Step refreshRoom() { return op(Op::RefreshRoom); }
inline Step markLevelComplete() { return op(Op::MarkLevelComplete); }
inline Step hook(std::string name) { return named(Op::Hook, std::move(name)); }
inline Step resultPage() { return op(Op::ResultPage); }
inline Step glowOn(std::string path, int which = 1) {
    Step s = named(Op::Glow, std::move(path));
    s.number = which;
    return s;
}
inline Step glowOff(std::string path) { return named(Op::ClearGlow, std::move(path)); }

}  // namespace script
}  // namespace latchkey::engine
