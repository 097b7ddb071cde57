// The interpreter of the scene-script language: each step acts on the clip the script runs on, on
// the level's state, or on the room shown. Steps after one that removed the clip act on nothing.
#include "engine/script_runner.h"

#include "engine/art_names.h"
#include "engine/level.h"
#include "engine/panel.h"
#include "engine/widgets/puzzle_widget.h"
#include "engine/rooms.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
// The handler of an area a script arms for one press, attached and detached by this name.
constexpr const char* kAreaPressed = "areaPressed";
}  // namespace

// Every ref is compared with the one shared value, so the refs are joined by "and"; a condition
// without refs holds. With value 1 and two flags reading 1 and 0, the second ends the loop with
// false.
bool ScriptRunner::holds(const Cond& cond) const {
    for (const auto& ref : cond.refs)
        if (level_.valueOf(ref) != cond.value) return false;
    return true;
}

// If and On come back here at once for their bodies, while ArmClick and After leave theirs for
// later, so the steps behind those two run before the body does.
void ScriptRunner::runSteps(const Steps& steps, const ClipRef& clip) {
    // The level may be dropped by a step (a hook leaving the level): keep it until the script ends.
    auto keep = level_.keepAlive();
    for (const Step& step : steps) runStep(step, clip);
}

ClipRef ScriptRunner::resolvePath(const ClipRef& clip, const std::string& path) const {
    using Kind = artnames::PathPart::Kind;
    ClipRef at = clip;
    for (const artnames::PathPart& part : artnames::pathParts(path)) {
        switch (part.kind) {
            case Kind::Room: at = level_.rooms().roomClip(level_.rooms().roomShown()); break;
            case Kind::Level: at = level_.root(); break;
            case Kind::Parent: at = at->parent(); break;
            case Kind::Child: at = at->child(part.name); break;
        }
    }
    return at;
}

void ScriptRunner::runStep(const Step& step, const ClipRef& clip) {
    switch (step.op) {
        case Op::Stop: clip->stop(); break;
        case Op::Play: clip->play(); break;
        case Op::GotoStop: clip->gotoAndStop(step.name); break;
        case Op::GotoPlay: clip->gotoAndPlay(step.name); break;
        case Op::PlayOn: clip->gotoAndPlay(clip->currentFrame() + 1); break;
        case Op::Lock: level_.lockInput(); break;
        case Op::Unlock: level_.unlockInput(); break;
        case Op::SetFlag: level_.flags.raise(step.number); break;
        case Op::ClearComplete: level_.finishedHotspots.lower(step.number); break;
        case Op::If: runSteps(holds(step.cond) ? step.body : step.orElse, clip); break;
        case Op::On: runSteps(step.body, resolvePath(clip, step.name)); break;
        case Op::ArmClick: {
            ClipRef area = resolvePath(clip, step.name);
            area->setPointerCursor(true);
            area->addListener(ClipEvent::Click, level_.key(kAreaPressed),
                              level_.clipHandler([clip, body = &step.body](Level& level, const ClipRef& pressed) {
                                  pressed->removeListener(ClipEvent::Click, level.key(kAreaPressed));
                                  pressed->setPointerCursor(false);
                                  level.scripts().runSteps(*body, clip);
                              }));
            break;
        }
        case Op::Offer: level_.panel().offerItems(clip, step.items); break;
        case Op::OfferPieces: level_.panel().offerPieces(clip, step.items, step.pieces); break;
        case Op::HideTaken:
            for (int item : step.items)
                if (level_.isSet(FlagRef::item(item)))
                    clip->child(artnames::object(item, 0))->setVisible(false);
            break;
        case Op::Show: resolvePath(clip, step.name)->setVisible(true); break;
        case Op::Hide: resolvePath(clip, step.name)->setVisible(false); break;
        case Op::After:
            level_.delay(step.number, clip, [clip, body = &step.body](Level& level) { level.scripts().runSteps(*body, clip); });
            break;
        case Op::ZoomOut: level_.rooms().zoomOut(); break;
        case Op::EnterSubView: level_.rooms().enterSubView(clip); break;
        case Op::LeaveSubView: level_.rooms().leaveSubView(); break;
        case Op::Splice: level_.panel().useUp(step.number); break;
        case Op::Widget:
            if (step.widget) armWidget(step.widget, level_.level(), clip);
            break;
        case Op::LevelEnd:
            level_.stepsEnded();
            level_.shell().levelEndStarted(step.number == 1);
            break;
        case Op::RearmRoom: {
            Rooms& rooms = level_.rooms();
            if (const RoomTable* room = level_.tables().rooms.find(rooms.roomShown()))
                rooms.armHotspots(rooms.roomClip(rooms.roomShown()), room->firstHotspot, room->lastHotspot);
            break;
        }
        case Op::RefreshRoom: level_.rooms().setUpRoomScripts(level_.rooms().roomShown()); break;
        case Op::MarkLevelComplete: level_.shell().levelCompleted(); break;
        case Op::ResultPage:
            level_.hud().endPlay();
            level_.hud().showResultPage();
            break;
        case Op::Glow:
            resolvePath(clip, step.name)->setGlow(step.number == 2 ? level_.tables().glow2 : level_.tables().glow);
            break;
        case Op::ClearGlow: resolvePath(clip, step.name)->clearGlow(); break;
        case Op::Hook: {
            const auto& hooks = level_.tables().scripts.hooks;
            if (auto it = hooks.find(step.name); it != hooks.end() && it->second) it->second(level_.level(), clip);
            break;
        }
    }
}

}  // namespace latchkey::engine
