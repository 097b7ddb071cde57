// What the picture-piece widgets (tile swaps, the matching board) share: their state fields on the
// level, read by name with `level NAME`, and arming or disarming a row of pieces m<1..n>.
#pragma once

#include <string>
#include <vector>

#include "engine/level.h"

namespace latchkey::engine::widget_parts {

// The level's clip field `name` (none until set).
inline platform::ClipRef& clipField(Level& level, const std::string& name) { return level.scripts().widgetClips[name]; }
inline int& counterField(Level& level, const std::string& name) { return level.scripts().widgetCounters[name]; }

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

// Progress flag `flag` := 1; 0 (no flag) does nothing.
inline void raiseFlag(Level& level, int flag) {
    if (flag > 0 && static_cast<std::size_t>(flag) < level.HIT_ID_ARR.size()) level.HIT_ID_ARR[static_cast<std::size_t>(flag)] = 1;
}

// PREFIX1 .. PREFIX<count>: the names of a widget's numbered parts.
inline std::vector<std::string> numberedNames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The piece m<i> of the close-up.
inline platform::ClipRef piece(const platform::ClipRef& closeup, int i) { return closeup->child("m" + std::to_string(i)); }

// Every piece m<1..count> loses its cursor and its press handler.
inline void disarmPieces(Level& level, const platform::ClipRef& closeup, int count, const std::string& listener) {
    for (int i = 1; i <= count; ++i) {
        platform::ClipRef p = piece(closeup, i);
        p->removeListener(platform::ClipEvent::Click, level.key(listener));
        p->setPointerCursor(false);
    }
}

}  // namespace latchkey::engine::widget_parts
