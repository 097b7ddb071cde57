// What the puzzle widgets share: their state fields on the level, read by name with `level NAME`,
// disarming their parts, and the steps of a puzzle solved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/level.h"

namespace latchkey::engine::widget_parts {

// The level's clip field `name` (none until set).
inline platform::ClipRef& clipField(Level& level, const std::string& name) { return level.scripts().widgetClip(name); }
inline int& counterField(Level& level, const std::string& name) { return level.scripts().widgetCounter(name); }

// Fields that read the clip fields as their clip's instance name, or "none".
inline void addClipFields(Level& level, platform::FieldTable& fields, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        fields.add(name, [&level, name] {
            const platform::ClipRef& clip = clipField(level, name);
            return platform::FieldValue(clip ? clip->name() : std::string("none"));
        });
}

inline void addCounterFields(Level& level, platform::FieldTable& fields, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        fields.add(name, [&level, name] { return platform::FieldValue(counterField(level, name)); });
}

// A list field in the tables' form: "" in place 0, then the values.
inline void addListField(platform::FieldTable& fields, const std::string& name, std::vector<int> values) {
    fields.add(name, [values = std::move(values)] {
        platform::FieldValue out = platform::FieldValue::array({""});
        for (int v : values) out.push_back(v);
        return out;
    });
}

// PREFIX1 .. PREFIX<count>: the names of a widget's numbered parts.
inline std::vector<std::string> numberedNames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The piece m<i> of the close-up.
inline platform::ClipRef piece(const platform::ClipRef& closeup, int i) { return closeup->child("m" + std::to_string(i)); }

// Each named part of the clip loses its cursor and its press handler `listener`.
inline void disarmParts(Level& level, const platform::ClipRef& clip, const std::vector<std::string>& parts,
                        const std::string& listener) {
    for (const std::string& name : parts) {
        platform::ClipRef part = clip->child(name);
        part->removeListener(platform::ClipEvent::Click, level.key(listener));
        part->setPointerCursor(false);
    }
}

// What a widget does once solved, in this order: its parts disarmed, the input locked while the clip
// waits, its flag raised, its item used up, and the clip playing on from its success label. The lock
// comes first: from it the step is under way, and a save until the step is done (the success label's
// script run, the delays and the lock over) holds the progress from before it, never the flag and the
// item without the rest of the step (level_context.h).
struct Solved {
    std::vector<std::string> disarm;  // the parts that stop answering presses
    std::string listener;             // their press handler
    int flag = 0;                     // 0: none
    int item = 0;                     // 0: none
    bool lockInput = false;           // the scene script of the success state unlocks it
    std::optional<platform::TimeMs> delayMs;  // from the solving press to the clip playing on; none: at once
    std::string label;
};

inline void solve(Level& level, const platform::ClipRef& clip, const Solved& solved) {
    disarmParts(level, clip, solved.disarm, solved.listener);
    if (solved.lockInput) level.lockInput();
    level.flags.raise(solved.flag);
    if (solved.item != 0) level.panel().useUp(solved.item);
    if (!solved.delayMs) {
        clip->gotoAndPlay(solved.label);
        return;
    }
    level.delay(*solved.delayMs, clip, [clip, label = solved.label](Level&) { clip->gotoAndPlay(label); });
}

}  // namespace latchkey::engine::widget_parts
