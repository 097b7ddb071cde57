// Triangles for the art's shapes: curve outlines, ear clipping and stroke strips (see tessellate.h).
#include "platform/host/tessellate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace latchkey::platform {

namespace {

constexpr double kEpsilon = 1e-9;
// A mitre longer than this many half-widths is cut short, so a sharp corner does not spike.
constexpr double kMiterLimit = 4;
// Rows and columns further than this from the origin are off any output.
constexpr double kFar = 32768;

Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point mul(Point a, double k) { return {a.x * k, a.y * k}; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double length(Point a) { return std::hypot(a.x, a.y); }
bool samePoint(Point a, Point b) { return std::abs(a.x - b.x) < kEpsilon && std::abs(a.y - b.y) < kEpsilon; }

Point normalized(Point a) {
    const double len = length(a);
    return len < kEpsilon ? Point{} : Point{a.x / len, a.y / len};
}

// The path without repeated neighbours (and, for a closed path, without its start repeated at the end).
std::vector<Point> withoutRepeats(const std::vector<Point>& path, bool closed) {
    std::vector<Point> out;
    out.reserve(path.size());
    for (const Point& p : path)
        if (out.empty() || !samePoint(out.back(), p)) out.push_back(p);
    if (closed)
        while (out.size() > 1 && samePoint(out.front(), out.back())) out.pop_back();
    return out;
}

// Drops corners that lie on the line through their neighbours: they make zero-area ears.
std::vector<Point> withoutCollinear(std::vector<Point> polygon) {
    bool changed = true;
    while (changed && polygon.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i) {
            const Point& prev = polygon[(i + polygon.size() - 1) % polygon.size()];
            const Point& next = polygon[(i + 1) % polygon.size()];
            if (std::abs(cross(sub(polygon[i], prev), sub(next, polygon[i]))) < kEpsilon) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return polygon;
}

// True when p lies inside or on the edges of the clockwise triangle abc.
bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(sub(b, a), sub(p, a)) >= -kEpsilon && cross(sub(c, b), sub(p, b)) >= -kEpsilon &&
           cross(sub(a, c), sub(p, c)) >= -kEpsilon;
}

void arc(std::vector<Point>& out, Point centre, double rx, double ry, double from, double to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const double t = from + (to - from) * i / segments;
        out.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
}

// A half disc of radius `radius` on `centre`, bulging towards `outward`, its ends at +-`normal`.
void roundCap(Mesh& mesh, Point centre, Point normal, Point outward, double radius) {
    const int segments = std::max(8, circleSegments(radius) / 2);
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(centre);
    for (int i = 0; i <= segments; ++i) {
        const double t = std::numbers::pi * i / segments;
        mesh.vertices.push_back(add(centre, mul(add(mul(normal, std::cos(t)), mul(outward, std::sin(t))), radius)));
    }
    for (int i = 0; i < segments; ++i) mesh.indices.insert(mesh.indices.end(), {first, first + 1 + i, first + 2 + i});
}

}  // namespace

void Mesh::append(const Mesh& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int index : other.indices) indices.push_back(base + index);
}

int circleSegments(double r) {
    if (!(r > kCurveTolerance * 2)) return 12;  // tiny, or not a number
    const double step = 2 * std::acos(1 - kCurveTolerance / r);
    // Clamped before the conversion: a huge radius makes the step zero and the quotient infinite.
    return static_cast<int>(std::clamp(std::ceil(2 * std::numbers::pi / step), 12.0, 720.0));
}

std::vector<Point> rectOutline(const Rect& box) {
    return {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}};
}

std::vector<Point> roundRectOutline(const Rect& box, double rx, double ry) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx <= kEpsilon || ry <= kEpsilon || box.empty()) return rectOutline(box);
    // Radii too big for the box shrink together, so that round corners stay round (a pill, not an ellipse).
    const double fit = std::min({1.0, box.w / (2 * rx), box.h / (2 * ry)});
    rx *= fit;
    ry *= fit;
    const int quarter = std::max(2, (circleSegments(std::max(rx, ry)) + 3) / 4);
    constexpr double pi = std::numbers::pi;
    std::vector<Point> out;
    arc(out, {box.right() - rx, box.y + ry}, rx, ry, -pi / 2, 0, quarter);
    arc(out, {box.right() - rx, box.bottom() - ry}, rx, ry, 0, pi / 2, quarter);
    arc(out, {box.x + rx, box.bottom() - ry}, rx, ry, pi / 2, pi, quarter);
    arc(out, {box.x + rx, box.y + ry}, rx, ry, pi, 3 * pi / 2, quarter);
    return withoutRepeats(out, true);
}

std::vector<Point> ellipseOutline(const Rect& box) {
    const double rx = box.w / 2, ry = box.h / 2;
    const int segments = circleSegments(std::max(rx, ry));
    std::vector<Point> out;
    arc(out, box.centre(), rx, ry, 0, 2 * std::numbers::pi, segments);
    out.pop_back();  // the arc ends where it began
    return out;
}

double signedArea(const std::vector<Point>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

Mesh fanFill(const std::vector<Point>& outline) {
    Mesh mesh;
    if (outline.size() < 3) return mesh;
    mesh.vertices = outline;
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    return mesh;
}

Mesh earClipFill(const std::vector<Point>& polygon) {
    Mesh mesh;
    mesh.vertices = withoutCollinear(withoutRepeats(polygon, true));
    const auto& pts = mesh.vertices;
    if (pts.size() < 3) return {};

    // Work on a clockwise ring of indices, so that every ear turns the same way.
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    if (signedArea(pts) < 0) std::reverse(ring.begin(), ring.end());

    auto isEar = [&](std::size_t at) {
        const std::size_t n = ring.size();
        const int a = ring[(at + n - 1) % n], b = ring[at], c = ring[(at + 1) % n];
        if (cross(sub(pts[b], pts[a]), sub(pts[c], pts[b])) <= kEpsilon) return false;  // reflex corner
        for (int other : ring) {
            if (other == a || other == b || other == c) continue;
            const Point& p = pts[other];
            if (samePoint(p, pts[a]) || samePoint(p, pts[b]) || samePoint(p, pts[c])) continue;
            if (inTriangle(p, pts[a], pts[b], pts[c])) return false;
        }
        return true;
    };

    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t at = 0; at < ring.size(); ++at) {
            if (!isEar(at)) continue;
            const std::size_t n = ring.size();
            mesh.indices.insert(mesh.indices.end(), {ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: fill what is left as a fan
    }
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {ring[0], ring[i], ring[i + 1]});
    return mesh;
}

Mesh strokePath(const std::vector<Point>& path, bool closed, double width) {
    Mesh mesh;
    const std::vector<Point> pts = withoutRepeats(path, closed);
    const double half = width / 2;
    if (pts.size() < 2 || half <= 0) return mesh;
    if (closed && pts.size() < 3) closed = false;  // two points make a line, not an outline

    const std::size_t n = pts.size();
    const std::size_t segments = closed ? n : n - 1;
    auto direction = [&](std::size_t segment) { return normalized(sub(pts[(segment + 1) % n], pts[segment])); };
    auto normalOf = [](Point d) { return Point{-d.y, d.x}; };

    // One pair of vertices per corner, on either side of the path, where the offset edges meet.
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Point nPrev = hasPrev ? normalOf(direction((i + n - 1) % n)) : Point{};
        const Point nNext = hasNext ? normalOf(direction(i)) : Point{};
        Point offset;
        if (!hasPrev) {
            offset = mul(nNext, half);
        } else if (!hasNext) {
            offset = mul(nPrev, half);
        } else {
            const Point miter = normalized(add(nPrev, nNext));
            const double cosHalf = dot(miter, nNext);
            if (cosHalf < kEpsilon) {
                offset = mul(nNext, half);  // the path turns straight back
            } else {
                offset = mul(miter, std::min(half / cosHalf, half * kMiterLimit));
            }
        }
        mesh.vertices.push_back(add(pts[i], offset));
        mesh.vertices.push_back(sub(pts[i], offset));
    }
    for (std::size_t s = 0; s < segments; ++s) {
        const int l0 = static_cast<int>(2 * s), r0 = l0 + 1;
        const int l1 = static_cast<int>(2 * ((s + 1) % n)), r1 = l1 + 1;
        mesh.indices.insert(mesh.indices.end(), {l0, l1, r1, l0, r1, r0});
    }
    if (!closed) {
        const Point dStart = direction(0), dEnd = direction(n - 2);
        roundCap(mesh, pts.front(), normalOf(dStart), mul(dStart, -1), half);
        roundCap(mesh, pts.back(), normalOf(dEnd), dEnd, half);
    }
    return mesh;
}

std::pair<int, int> rowsToScan(double top, double bottom) {
    // Both ends are held within reach of an output before they become rows: a shape placed far below
    // the stage must not make its top row a number no int holds (nor every row up to it a row to scan).
    const int first = static_cast<int>(std::floor(std::clamp(top, -kFar, kFar)));
    const int end = static_cast<int>(std::ceil(std::clamp(bottom, -kFar, kFar)));
    return {first, std::max(first, end)};
}

std::vector<PixelRect> fillRows(const std::vector<std::vector<Point>>& rings) {
    struct Edge {
        Point a, b;  // a above b
        int winding;
    };
    std::vector<Edge> edges;
    double top = 0, bottom = 0;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point p = ring[i], q = ring[(i + 1) % ring.size()];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return {};
            if (p.y == q.y) continue;  // a level edge crosses no row's centre line
            edges.push_back(p.y < q.y ? Edge{p, q, 1} : Edge{q, p, -1});
            top = edges.size() == 1 ? edges.back().a.y : std::min(top, edges.back().a.y);
            bottom = std::max(bottom, edges.back().b.y);
        }
    }
    std::vector<PixelRect> out;
    if (edges.empty()) return out;
    const auto [firstRow, endRow] = rowsToScan(top, bottom);

    // Edges by their top, and the ones the row's centre line crosses.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a.y < r.a.y; });
    std::size_t nextEdge = 0;
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::vector<std::pair<int, int>> spans, above;
    std::size_t aboveFirst = 0;  // where the rectangles of the row above begin in `out`
    for (int row = firstRow; row < endRow; ++row) {
        const double centre = row + 0.5;
        while (nextEdge < edges.size() && edges[nextEdge].a.y <= centre) active.push_back(&edges[nextEdge++]);
        std::erase_if(active, [centre](const Edge* e) { return e->b.y <= centre; });
        crossings.clear();
        for (const Edge* e : active)
            crossings.emplace_back(e->a.x + (centre - e->a.y) * (e->b.x - e->a.x) / (e->b.y - e->a.y), e->winding);
        std::sort(crossings.begin(), crossings.end());
        spans.clear();
        int winding = 0;
        double start = 0;
        for (const auto& [x, turn] : crossings) {
            const int before = winding;
            winding += turn;
            if (before == 0 && winding != 0) start = x;
            if (before != 0 && winding == 0) {
                // Pixels whose centres lie in [start, x), none of them far off any output.
                auto column = [](double at) { return static_cast<int>(std::ceil(std::clamp(at, -kFar, kFar) - 0.5)); };
                const int left = column(start), right = column(x);
                if (right <= left) continue;
                if (!spans.empty() && spans.back().second >= left)
                    spans.back().second = std::max(spans.back().second, right);
                else
                    spans.emplace_back(left, right);
            }
        }
        if (!spans.empty() && spans == above && out.size() - aboveFirst == spans.size()) {
            for (std::size_t i = aboveFirst; i < out.size(); ++i) ++out[i].h;
            continue;
        }
        aboveFirst = out.size();
        for (const auto& [left, right] : spans) out.push_back({left, row, right - left, 1});
        above.swap(spans);
    }
    return out;
}

std::vector<std::vector<Point>> strokeRings(const std::vector<Point>& outline, double width) {
    if (withoutRepeats(outline, true).size() < 3) return {};
    // strokePath puts the two sides of each corner next to each other: even vertices on one side, odd
    // on the other.
    const Mesh strip = strokePath(outline, true, width);
    std::vector<std::vector<Point>> rings(2);
    for (std::size_t i = 0; i < strip.vertices.size(); ++i) rings[i % 2].push_back(strip.vertices[i]);
    std::reverse(rings[1].begin(), rings[1].end());
    return rings;
}

std::vector<std::vector<Point>> triangleRings(const Mesh& mesh) {
    std::vector<std::vector<Point>> rings;
    rings.reserve(mesh.indices.size() / 3);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::vector<Point> ring{mesh.vertices[static_cast<std::size_t>(mesh.indices[i])],
                                mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])],
                                mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])]};
        if (signedArea(ring) < 0) std::swap(ring[1], ring[2]);
        rings.push_back(std::move(ring));
    }
    return rings;
}

}  // namespace latchkey::platform
