// The interpreter of the scene-script language: each step acts on the clip the script runs on, on
// the level's state, or on the room shown. Steps after one that removed the clip act on nothing.
#include "engine/level.h"
#include "engine/puzzle_widget.h"
#include "engine/art_names.h"

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

bool Level::holds(const Cond& cond) const {
    for (const auto& ref : cond.refs)
        if (valueOf(ref) != cond.value) return false;
    return true;
}

void Level::runSteps(const Steps& steps, const ClipRef& clip) {
    // The level may be dropped by a step (a hook leaving the level): keep it until the script ends.
    auto keep = shared_from_this();
    for (const Step& step : steps) runStep(step, clip);
}

ClipRef Level::resolvePath(const ClipRef& clip, const std::string& path) const {
    using Kind = artnames::PathPart::Kind;
    ClipRef at = clip;
    for (const artnames::PathPart& part : artnames::pathParts(path)) {
        switch (part.kind) {
            case Kind::Room: at = roomClip(roomShown()); break;
            case Kind::Level: at = GAME_LEVEL; break;
            case Kind::Parent: at = at->parent(); break;
            case Kind::Child: at = at->child(part.name); break;
        }
    }
    return at;
}

void Level::runStep(const Step& step, const ClipRef& clip) {
    switch (step.op) {
        case Op::Stop: clip->stop(); break;
        case Op::Play: clip->play(); break;
        case Op::GotoStop: clip->gotoAndStop(step.name); break;
        case Op::GotoPlay: clip->gotoAndPlay(step.name); break;
        case Op::PlayOn: clip->gotoAndPlay(clip->currentFrame() + 1); break;
        case Op::Lock: DisabledFunc(); break;
        case Op::Unlock: EnabledFunc(); break;
        case Op::SetFlag:
            if (step.number > 0 && static_cast<std::size_t>(step.number) < HIT_ID_ARR.size())
                HIT_ID_ARR[static_cast<std::size_t>(step.number)] = 1;
            break;
        case Op::ClearComplete:
            if (step.number > 0 && static_cast<std::size_t>(step.number) < COMPLETE_ARR.size())
                COMPLETE_ARR[static_cast<std::size_t>(step.number)] = 0;
            break;
        case Op::If: runSteps(holds(step.cond) ? step.body : step.orElse, clip); break;
        case Op::On: runSteps(step.body, resolvePath(clip, step.name)); break;
        case Op::ArmClick: {
            ClipRef area = resolvePath(clip, step.name);
            area->setPointerCursor(true);
            area->addListener(ClipEvent::Click, key("Z_CLIP_CLICK"),
                              clipHandler([clip, body = &step.body](Level& level, const ClipRef& pressed) {
                                  pressed->removeListener(ClipEvent::Click, level.key("Z_CLIP_CLICK"));
                                  pressed->setPointerCursor(false);
                                  level.runSteps(*body, clip);
                              }));
            break;
        }
        case Op::Offer: SINGLE_OBJECT_PROC_FUN(clip, step.items); break;
        case Op::OfferPieces: MULTIPLE_OBJECT_PROC_FUN(clip, step.items, step.pieces); break;
        case Op::HideTaken:
            for (int item : step.items)
                if (valueOf(FlagRef::item(item)) == 1)
                    clip->child(artnames::object(item, 0))->setVisible(false);
            break;
        case Op::Show: resolvePath(clip, step.name)->setVisible(true); break;
        case Op::Hide: resolvePath(clip, step.name)->setVisible(false); break;
        case Op::After:
            delay(step.number, clip, [clip, body = &step.body](Level& level) { level.runSteps(*body, clip); });
            break;
        case Op::ZoomOut: DOWN_SET_FUN(); break;
        case Op::SetDownClip: DOWN_CLIP = clip; break;
        case Op::ClearDownClip: DOWN_CLIP = {}; break;
        case Op::Splice: OBJECT_SPLICE_FUN(step.number); break;
        case Op::Widget:
            if (step.widget) step.widget->arm(*this, clip);
            break;
        case Op::LevelEnd: shell().levelEndStarted(step.number == 1); break;
        case Op::RearmRoom: {
            const auto room = static_cast<std::size_t>(roomShown());
            if (room > 0 && room < tables_.rooms.size())
                ZOOM_CALL_FUN(roomClip(roomShown()), tables_.rooms[room].firstHotspot, tables_.rooms[room].lastHotspot);
            break;
        }
        case Op::RefreshRoom: ZOOM_SHOTS_FUN(roomShown()); break;
        case Op::MarkLevelComplete: shell().levelCompleted(); break;
        case Op::ResultPage:
            REMOVE_LIST();
            FINAL_PAGE_FUN();
            break;
        case Op::Glow: resolvePath(clip, step.name)->setGlow(step.number == 2 ? tables_.glow2 : tables_.glow); break;
        case Op::ClearGlow: resolvePath(clip, step.name)->clearGlow(); break;
        case Op::Hook:
            if (auto it = tables_.scripts.hooks.find(step.name); it != tables_.scripts.hooks.end() && it->second)
                it->second(*this, clip);
            break;
    }
}

}  // namespace latchkey::engine
