// The pointer commands of a scenario: taps at a point or at a clip, and drags of panel items. All go
// through the screen, so an ad overlay on screen takes them before the stage does.
#pragma once

#include <string_view>

#include "app/scenario/context.h"
#include "platform/geometry.h"

namespace latchkey::app {

inline constexpr int kDragMoveTicks = 8;
inline constexpr int kDragRestTicks = 4;

void tapAt(ScenarioContext& context, platform::Point point);

// The centre of the visible part of the clip at `path`; a ScriptError when the path does not resolve
// or nothing of the clip can be seen.
platform::Point visibleCentre(ScenarioContext& context, std::string_view path, std::string_view command);

// The centre of the visible part of the clip at `path`, else of its whole box: where a drag onto it
// is released, and for a clip that can be seen where a tap on it presses. A ScriptError when the
// path does not resolve or the clip has no box at all.
platform::Point dropPoint(ScenarioContext& context, std::string_view path, std::string_view command);

// Down on panel icon md<item>, eight moves to `path` one frame tick apart, four ticks at rest, up.
void dragItem(ScenarioContext& context, int item, std::string_view path);

}  // namespace latchkey::app
