// The few computations on the loaded art that the display list needs: a shape's extent, an element's
// placement on a frame of its span, and the lookups between frames and labels.
#include "platform/symbol.h"

#include <algorithm>
#include <limits>

namespace latchkey::platform {

Rect ShapeDef::bounds() const {
    Rect extent;
    if (kind == ShapeKind::Polygon || kind == ShapeKind::Line) {
        if (points.empty()) return {};
        double left = std::numeric_limits<double>::infinity(), top = left;
        double right = -left, bottom = -left;
        for (const Point& p : points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        extent = {left, top, right - left, bottom - top};
    } else {
        extent = box;
    }
    // The stroke is centred on the outline, so half of it lies outside.
    if (stroke && strokeWidth > 0) {
        const double half = strokeWidth / 2;
        extent = {extent.x - half, extent.y - half, extent.w + strokeWidth, extent.h + strokeWidth};
    }
    return extent;
}

Placement ElementDef::placementAt(int frame) const {
    if (keys.empty()) return {};
    // The last keyframe at or before the frame; before the first one, the first one holds.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const Keyframe& key) { return f < key.frame; });
    if (next == keys.begin()) return keys.front().at;
    const Keyframe& key = *(next - 1);
    if (!key.tween || next == keys.end() || next->frame <= key.frame) return key.at;
    const double t = static_cast<double>(frame - key.frame) / static_cast<double>(next->frame - key.frame);
    const Placement& a = key.at;
    const Placement& b = next->at;
    auto mix = [t](double from, double to) { return from + (to - from) * t; };
    Placement p;
    p.x = mix(a.x, b.x);
    p.y = mix(a.y, b.y);
    p.scaleX = mix(a.scaleX, b.scaleX);
    p.scaleY = mix(a.scaleY, b.scaleY);
    p.alpha = mix(a.alpha, b.alpha);
    p.visible = a.visible;
    return p;
}

std::optional<int> Symbol::frameOfLabel(const std::string& label) const {
    for (const auto& [frame, labelName] : labels) {
        if (labelName == label) return frame;
    }
    return std::nullopt;
}

std::string Symbol::labelAt(int frame) const {
    std::string current;
    for (const auto& [labelFrame, labelName] : labels) {
        if (labelFrame > frame) break;
        current = labelName;
    }
    return current;
}

}  // namespace latchkey::platform
