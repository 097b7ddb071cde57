// Scene-script set-ups: a hotspot's closed and zoomed actions, its room picture and its
// close-up states, and the states of animated room clips, registered as frame actions. Registering
// on the frame a clip shows runs that action once at the next tick, which is how every set-up also
// brings its clip in line with the flags.
#include "engine/script_runner.h"

#include "engine/art_names.h"
#include "engine/level.h"

namespace latchkey::engine {

using platform::ClipRef;

void ScriptRunner::registerStates(const ClipRef& clip, const ClipScript& script) {
    for (const auto& [label, steps] : script.states) {
        const auto frame = clip->frameOfLabel(label);
        if (!frame) {
            // Its steps could never run: play names it, as it names a goto to a label the clip lacks.
            if (clip)
                level_.services().stage.diagnostics()->tell("a state \"" + label + "\" for " +
                                                            clip->describedForDiagnostics() +
                                                            ", which has no such label: its steps never run");
            continue;
        }
        clip->setFrameAction(*frame, level_.action([clip, steps = &steps](Level& level) {
            level.scripts().runSteps(*steps, clip);
        }));
    }
}

void ScriptRunner::setUp(int number, const ClipRef& room) {
    const ClipRef clip = room->child(artnames::hotspot(number));
    const SceneScripts& scripts = level_.tables().scripts;
    if (auto it = scripts.hotspots.find(number); it != scripts.hotspots.end()) {
        const HotspotScript* script = &it->second;
        // Shown closed in the room, with its small picture set from the flags.
        if (auto closed = clip->frameOfLabel("a1")) {
            clip->setFrameAction(*closed, level_.action([clip, script, number](Level& level) {
                clip->gotoAndStop("a1");
                const ClipRef picture = clip->child(artnames::roomPicture(number));
                level.scripts().runSteps(script->closed, picture);
                level.scripts().registerStates(picture, script->picture);
            }));
        }
        // Opened: the close-up's states take over.
        if (auto zoomed = clip->frameOfLabel("a2")) {
            clip->setFrameAction(*zoomed, level_.action([clip, script, number](Level& level) {
                clip->gotoAndStop("a2");
                const ClipRef closeup = clip->child(artnames::closeup(number));
                level.scripts().registerStates(closeup, script->closeup);
                for (const auto& [part, states] : script->parts)
                    level.scripts().registerStates(closeup->child(part), states);
            }));
        }
        // A hotspot drawn on itself: its room states on m<k> ("a1" in place of the closed action above).
        registerStates(clip, script->room);
    }
    if (auto it = scripts.roomClips.find(number); it != scripts.roomClips.end()) registerStates(clip, it->second);
}

}  // namespace latchkey::engine
