// Turns the art's shapes into triangles for the SDL canvas: outlines of rounded rectangles and
// ellipses, ear clipping for polygons (so concave ones fill right) and strokes as strips of quads.
// Pure geometry in output pixels, kept apart from SDL so that it can be tested on its own.
#pragma once

#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace latchkey::platform {

// Triangles over a list of vertices: every three indices are one triangle.
struct Mesh {
    std::vector<Point> vertices;
    std::vector<int> indices;

    void append(const Mesh& other);
};

// How far a polygon may stray from a true curve, in output pixels: under a third of a pixel, which
// no one sees, and about half the triangles of a tenth.
inline constexpr double kCurveTolerance = 0.3;

// Segments for a full circle of radius `r` so that no chord is further than kCurveTolerance from the arc.
int circleSegments(double r);

// Closed outlines, corners in order (clockwise on screen), without the first point repeated.
std::vector<Point> rectOutline(const Rect& box);
// Corner arcs of radii rx, ry; radii too big for the box are scaled down together to fit.
std::vector<Point> roundRectOutline(const Rect& box, double rx, double ry);
std::vector<Point> ellipseOutline(const Rect& box);

// Signed area: positive for corners that turn clockwise on screen (y down).
double signedArea(const std::vector<Point>& polygon);

// Fills a convex outline as a fan from its first corner.
Mesh fanFill(const std::vector<Point>& outline);
// Fills a simple polygon of either winding, concave or not, by ear clipping. Repeated and collinear
// corners are dropped; what remains of a self-intersecting polygon is filled as a fan.
Mesh earClipFill(const std::vector<Point>& polygon);

// A stroke of `width` centred on the path: mitred joins (clamped at sharp corners so that they do
// not spike), round caps on the ends of open paths. Adjacent quads share their edges, so a
// translucent stroke is not darker where segments meet.
Mesh strokePath(const std::vector<Point>& path, bool closed, double width);

// Whole output pixels, as rectangles: what the renderer fills fastest.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels whose centres lie inside the closed rings by the nonzero rule, row by row; rows with the
// same spans as the row above are stacked into one rectangle. Each pixel is covered once, so a
// translucent area blends evenly. Rings of any winding; a ring that runs the other way cuts a hole.
// Rows far outside any output (more than 32768 pixels out) are left out.
std::vector<PixelRect> fillRows(const std::vector<std::vector<Point>>& rings);
// The rows [first, end) fillRows scans for a shape from `top` to `bottom` (output pixels): within 32768
// pixels of an output, and none when the shape lies wholly beyond that.
std::pair<int, int> rowsToScan(double top, double bottom);

// The band the stroke of a closed outline covers, as rings for fillRows: the two sides of
// strokePath's strip, the inner one turned the other way. None when the outline has fewer than three
// distinct corners (its stroke is a line, with caps: draw strokePath's triangles).
std::vector<std::vector<Point>> strokeRings(const std::vector<Point>& outline, double width);

// The triangles of a mesh as rings for fillRows, all turned the same way, so that they fill the area
// they cover together, each pixel once.
std::vector<std::vector<Point>> triangleRings(const Mesh& mesh);

}  // namespace latchkey::platform
