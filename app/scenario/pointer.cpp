// Taps and drags as pointer events at stage points, with the clock stepped between a drag's moves.
#include "app/scenario/pointer.h"

#include <string>

#include "app/scenario/error.h"
#include "app/scenario/paths.h"

namespace latchkey::app {

void tapAt(ScenarioContext& context, platform::Point point) {
    context.session.screen().pointerDown(point);
    context.session.screen().pointerUp(point);
}

platform::Point visibleCentre(ScenarioContext& context, std::string_view path, std::string_view command) {
    const platform::ClipRef clip = requireClip(context.session.game(), path, command);
    std::string whyNot;
    const auto part = visiblePart(clip, &whyNot);
    if (!part) throw ScriptError(std::string(command) + ": " + std::string(path) + " cannot be seen: " + whyNot);
    return part->centre();
}

platform::Point dropPoint(ScenarioContext& context, std::string_view path, std::string_view command) {
    // The drop target is where the item goes, seen or not (hit areas are often invisible): its
    // visible part when it has one, else its whole box.
    const platform::ClipRef target = requireClip(context.session.game(), path, command);
    auto box = visiblePart(target);
    if (!box) box = target->stageBounds();
    if (!box) throw ScriptError(std::string(command) + ": " + std::string(path) + " shows nothing to drop on");
    return box->centre();
}

void dragItem(ScenarioContext& context, int item, std::string_view path) {
    const platform::Point from = visibleCentre(context, "@panel/md" + std::to_string(item), "drag");
    const platform::Point to = dropPoint(context, path, "drag");

    auto& screen = context.session.screen();
    auto& loop = context.session.loop();
    screen.pointerDown(from);
    for (int step = 1; step <= kDragMoveTicks; ++step) {
        const double t = static_cast<double>(step) / kDragMoveTicks;
        screen.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        loop.advanceTicks(1);
    }
    loop.advanceTicks(kDragRestTicks);
    screen.pointerUp(to);
}

}  // namespace latchkey::app
