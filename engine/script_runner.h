// The scene scripts: a hotspot's closed and zoomed actions, its room picture and its close-up states,
// and the states of animated room clips, registered as frame actions and run by the interpreter of
// the script language. Puzzle widgets (puzzle_widget.h) keep their state here, by field name.
#pragma once

#include <map>
#include <string>

#include "engine/level_context.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

class ScriptRunner {
public:
    using ClipRef = platform::ClipRef;

    explicit ScriptRunner(LevelContext& level) : level_(level) {}

    // Sets up the scripts of hotspot or room clip `number` in the room.
    void setUp(int number, const ClipRef& roomClip);
    // Registers one frame action per state label of the script on the clip.
    void registerStates(const ClipRef& clip, const ClipScript& script);
    void runSteps(const Steps& steps, const ClipRef& clip);
    bool holds(const Cond& cond) const;

    // A puzzle widget's counter by its field name (0 until set).
    int& widgetCounter(const std::string& name) { return widgetCounters_[name]; }
    // A puzzle widget's clip by its field name (none until set).
    ClipRef& widgetClip(const std::string& name) { return widgetClips_[name]; }

private:
    void runStep(const Step& step, const ClipRef& clip);
    ClipRef resolvePath(const ClipRef& clip, const std::string& path) const;

    LevelContext& level_;
    std::map<std::string, int> widgetCounters_;
    std::map<std::string, ClipRef> widgetClips_;
};

}  // namespace latchkey::engine
