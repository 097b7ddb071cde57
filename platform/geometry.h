// Points, rectangles and colours shared by the display list, the art and the renderer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace latchkey::platform {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle; width and height are never negative.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    Point centre() const { return {x + w / 2, y + h / 2}; }

    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }

    // The overlap of two rectangles, or an empty rectangle at this one's origin.
    Rect intersection(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {x, y, 0, 0};
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color&) const = default;
};

// Scale then translate: the only transform a clip has (the art has no rotation or skew).
struct Affine {
    double sx = 1, sy = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Parent transform composed with a child's local one: child points to parent's parent space.
    Affine then(const Affine& outer) const { return {sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty}; }
    std::optional<Affine> inverse() const {
        if (sx == 0 || sy == 0) return std::nullopt;
        return Affine{1 / sx, 1 / sy, -tx / sx, -ty / sy};
    }
};

}  // namespace latchkey::platform
