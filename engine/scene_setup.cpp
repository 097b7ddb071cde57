// Scene-script set-ups Z_<k>_FUN: a hotspot's closed and zoomed actions, its room picture and its
// close-up states, and the states of animated room clips, registered as frame actions. Registering
// on the frame a clip shows runs that action once at the next tick, which is how every set-up also
// brings its clip in line with the flags.
#include "engine/level.h"
#include "engine/art_names.h"

namespace latchkey::engine {

using platform::ClipRef;

void Level::registerStates(const ClipRef& clip, const ClipScript& script) {
    for (const auto& [label, steps] : script.states) {
        const auto frame = clip->frameOfLabel(label);
        if (!frame) continue;
        clip->setFrameAction(*frame, [weak = weak_from_this(), clip, steps = &steps] {
            if (auto self = weak.lock()) self->runSteps(*steps, clip);
        });
    }
}

void Level::Z_FUN(int number, const ClipRef& room) {
    const std::string name = artnames::hotspot(number);
    const ClipRef clip = room->child(name);
    if (auto it = tables_.scripts.hotspots.find(number); it != tables_.scripts.hotspots.end()) {
        const HotspotScript* script = &it->second;
        // Z_<k>_CLIP_FUN_1: shown closed in the room, with its small picture set from the flags.
        if (auto closed = clip->frameOfLabel("a1")) {
            clip->setFrameAction(*closed, [weak = weak_from_this(), clip, script, number] {
                auto self = weak.lock();
                if (!self) return;
                clip->gotoAndStop("a1");
                const ClipRef picture = clip->child(artnames::roomPicture(number));
                self->runSteps(script->closed, picture);
                self->registerStates(picture, script->picture);
            });
        }
        // Z_<k>_CLIP_FUN_2: opened; the close-up's states take over.
        if (auto zoomed = clip->frameOfLabel("a2")) {
            clip->setFrameAction(*zoomed, [weak = weak_from_this(), clip, script, number] {
                auto self = weak.lock();
                if (!self) return;
                clip->gotoAndStop("a2");
                const ClipRef closeup = clip->child(artnames::closeup(number));
                self->registerStates(closeup, script->closeup);
                for (const auto& [part, states] : script->parts) self->registerStates(closeup->child(part), states);
            });
        }
        // A hotspot drawn on itself: its room states on m<k> ("a1" in place of the closed action above).
        registerStates(clip, script->room);
    }
    if (auto it = tables_.scripts.roomClips.find(number); it != tables_.scripts.roomClips.end())
        registerStates(clip, it->second);
}

}  // namespace latchkey::engine
