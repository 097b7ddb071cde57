// Triangles for the renderer: every fill covers its shape exactly once, curves stay within their
// tolerance, and strokes cover the band around their path.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/tessellate.h"

namespace latchkey::platform {
namespace {

// Half the cross product of the edges ab and ac, so the sign tells which way the corners turn:
// (0,0), (10,0), (10,10) gives 50, and swapping the last two gives -50.
double triangleArea(Point a, Point b, Point c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// Sum of the triangles' areas, each counted positive.
double meshArea(const Mesh& mesh) {
    double area = 0;
    // Testing i + 2 keeps an empty mesh out of the loop; subtracting 2 from an unsigned size of 0
    // would wrap. Taking the absolute value per triangle stops triangles of opposite turns from
    // cancelling, so overlaps show up as extra area.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        area += std::abs(triangleArea(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                      mesh.vertices[mesh.indices[i + 2]]));
    return area;
}

// Even-odd point-in-polygon test.
bool insidePolygon(const std::vector<Point>& poly, Point p) {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        // An edge counts when exactly one of its ends lies below p, which skips horizontal edges
        // and so keeps the division from dividing by zero. The second half asks whether the edge
        // crosses p's height to the right of p.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

struct PolygonCase {
    const char* name;
    std::vector<Point> points;
    // Positive whichever way the points turn, since meshArea drops the sign.
    double area;
};

// The areas are worked out by hand: the U is 30 * 30 less a notch of 10 * 20, giving 700, and the
// arrow is a triangle of 200 less a dent of 80, giving 120. The star is ten triangles around the
// origin, each 10 * 4 * sin(pi / 5) / 2.
const std::vector<PolygonCase> kPolygonCases = {
    {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
    {"square_other_winding", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
    {"u_shape", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 700},
    {"arrow", {{0, 0}, {20, 10}, {0, 20}, {8, 10}}, 120},
    {"repeated_and_collinear_corners", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100},
    {"star",
     [] {
         std::vector<Point> star;
         for (int i = 0; i < 10; ++i) {
             const double r = i % 2 ? 4 : 10, t = std::numbers::pi * i / 5;
             star.push_back({r * std::cos(t), r * std::sin(t)});
         }
         return star;
     }(),
     5 * 10 * 4 * std::sin(std::numbers::pi / 5)},
};

// The two checks need each other: the sum catches a lone gap or overlap, while the centre test
// catches a triangle laid across a notch whose area happens to make up for a missing one.
TEST(EarClipFill, CoversEachPolygonOnceAndOnlyInside) {
    for (const auto& c : kPolygonCases) {
        const Mesh mesh = earClipFill(c.points);
        EXPECT_NEAR(meshArea(mesh), c.area, 1e-6) << c.name << ": triangles should add up to the polygon's area";
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Point a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                        e = mesh.vertices[mesh.indices[i + 2]];
            // The mean of the corners lies strictly inside any triangle that has area, which keeps
            // the probe off that triangle's own edges.
            const Point centre{(a.x + b.x + e.x) / 3, (a.y + b.y + e.y) / 3};
            EXPECT_TRUE(insidePolygon(c.points, centre))
                << c.name << ": triangle " << i / 3 << " lies outside the polygon at " << centre.x << "," << centre.y;
        }
    }
}

TEST(EarClipFill, TooFewCornersGiveNothing) {
    EXPECT_TRUE(earClipFill({{0, 0}, {1, 1}}).indices.empty());
    EXPECT_TRUE(earClipFill({{0, 0}, {1, 1}, {2, 2}}).indices.empty()) << "a flat polygon has no area";
}

TEST(Outlines, RoundRectAreaAndClamping) {
    const Rect box{10, 20, 100, 60};
    const double r = 15;
    const auto outline = roundRectOutline(box, r, r);
    // Each rounded corner loses a square of side r less a quarter disc, so the four together lose
    // (4 - pi) * r * r, about 193 of the 6000 here.
    const double expected = box.w * box.h - (4 - std::numbers::pi) * r * r;
    // Chords cut at most the tolerance off along each corner's arc.
    const auto arcsCut = [](double radius) { return 2 * std::numbers::pi * radius * kCurveTolerance; };
    EXPECT_NEAR(meshArea(fanFill(outline)), expected, arcsCut(r));
    for (const Point& p : outline)
        EXPECT_TRUE(p.x >= box.x - 1e-9 && p.x <= box.right() + 1e-9 && p.y >= box.y - 1e-9 &&
                    p.y <= box.bottom() + 1e-9)
            << "corner point " << p.x << "," << p.y << " outside the box";
    // Radii beyond half the box make a stadium, not a bow tie.
    const auto pill = roundRectOutline({0, 0, 100, 40}, 500, 500);
    // The radius of 500 has to come down to 20, half the height of 40, which leaves about 3657.
    EXPECT_NEAR(meshArea(fanFill(pill)), 100 * 40 - (4 - std::numbers::pi) * 20 * 20, arcsCut(20));
    EXPECT_EQ(roundRectOutline(box, 0, 0).size(), 4u) << "no radius is a plain rectangle";
}

TEST(Outlines, EllipseStaysWithinTheTolerance) {
    for (double radius : {3.0, 20.0, 240.0}) {
        const Rect box{0, 0, 2 * radius, 2 * radius};
        const auto outline = ellipseOutline(box);
        EXPECT_GT(signedArea(outline), 0) << "outlines turn clockwise on screen";
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Point a = outline[i], b = outline[(i + 1) % outline.size()];
            const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            // A chord is furthest from its arc at its midpoint, so measuring there bounds the
            // whole chord. The box starts at 0,0, which puts the centre at (radius, radius).
            const double gap = radius - std::hypot(mid.x - radius, mid.y - radius);
            EXPECT_LE(gap, kCurveTolerance + 1e-9) << "radius " << radius << ": chord " << i << " strays " << gap;
        }
    }
}

TEST(Outlines, SegmentCountsStayBoundedForAnyRadius) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Converting an infinite, NaN or oversized double to int is undefined, so the count must be
    // bounded before it becomes an int. Zero and negative radii still get the minimum of 12.
    for (double r : {0.0, -5.0, 1e300, kInf, std::numeric_limits<double>::quiet_NaN()}) {
        const int n = circleSegments(r);
        EXPECT_GE(n, 12) << "radius " << r;
        EXPECT_LE(n, 720) << "radius " << r;
    }
    EXPECT_LE(circleSegments(10), circleSegments(100)) << "bigger circles need more segments";
}

TEST(StrokePath, ClosedSquareIsAFrame) {
    // Width 2 puts 1 on each side of the path: the outer square is 12 wide and the inner one 8,
    // leaving 80.
    const Mesh frame = strokePath(rectOutline({0, 0, 10, 10}), true, 2);
    EXPECT_NEAR(meshArea(frame), 12 * 12 - 8 * 8, 1e-6) << "mitred corners make an exact frame";
}

TEST(StrokePath, OpenLineHasRoundCaps) {
    const Mesh bar = strokePath({{0, 0}, {100, 0}}, false, 4);
    EXPECT_NEAR(meshArea(bar), 100 * 4 + std::numbers::pi * 2 * 2, 0.5) << "a band and two half discs";
    // The path is 100 long and its two caps make one disc of radius 1. At the bend the mitre adds
    // a 1 by 1 square outside, which offsets the 1 by 1 square where the two bands overlap inside.
    const Mesh bent = strokePath({{0, 0}, {50, 0}, {50, 50}}, false, 2);
    EXPECT_NEAR(meshArea(bent), 100 * 2 + std::numbers::pi, 0.3) << "a mitred right angle neither gains nor loses";
}

TEST(StrokePath, SharpCornersDoNotSpike) {
    // The path nearly doubles back, at an angle of about 0.01 radians. A full mitre would run
    // about 2 / sin(0.005), or 400, past the corner; the test allows 8.
    const Mesh spike = strokePath({{0, 0}, {100, 0}, {0, 1}}, false, 4);
    for (const Point& p : spike.vertices) EXPECT_LT(p.x, 100 + 4 * 2 + 1e-9) << "mitre reaches " << p.x;
}

TEST(StrokePath, DegeneratePathsGiveNothing) {
    EXPECT_TRUE(strokePath({}, false, 2).indices.empty());
    // A repeated point has no direction to stroke along, and it gets no round dot either.
    EXPECT_TRUE(strokePath({{1, 1}, {1, 1}}, false, 2).indices.empty());
    EXPECT_TRUE(strokePath({{0, 0}, {5, 0}}, false, 0).indices.empty());
}

// --- pixel rows

// The pixels the rows cover, each counted as often as a row covers it.
std::vector<std::vector<int>> coverage(const std::vector<PixelRect>& rows, int w, int h) {
    // Indexed by row first, then column. The loops below clip each rectangle to the grid, so rows
    // reaching outside it are not counted.
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w)));
    for (const PixelRect& r : rows)
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, h); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, w); ++x) ++grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return grid;
}

struct RowsCase {
    const char* name;
    // All rings of a case are filled together as one shape, so one ring can cut into another.
    std::vector<std::vector<Point>> rings;
    std::vector<Point> inside, outside;  // pixel centres
};

// A centre exactly on a left or top edge is in and one on a right or bottom edge is out: the
// square from 1.5 to 4.5 takes columns 1 to 3. The last two cases fix the winding rule: opposite
// turns cancel into a hole, while two rings of the same turn stay filled where they overlap, as at
// (10.5, 2.5).
const std::vector<RowsCase> kRowsCases = {
    {"square_on_whole_pixels", {{{2, 2}, {6, 2}, {6, 5}, {2, 5}}}, {{2.5, 2.5}, {5.5, 4.5}}, {{1.5, 2.5}, {6.5, 3.5}, {3.5, 5.5}}},
    {"square_on_half_pixels_takes_the_centres_inside", {{{1.5, 1.5}, {4.5, 1.5}, {4.5, 3.5}, {1.5, 3.5}}},
     {{1.5, 1.5}, {3.5, 2.5}}, {{4.5, 2.5}, {2.5, 3.5}, {0.5, 1.5}}},
    {"u_shape_leaves_its_notch",
     {{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}},
     {{5.5, 25.5}, {25.5, 25.5}, {15.5, 5.5}}, {{15.5, 15.5}, {15.5, 29.5}}},
    {"ring_the_other_way_cuts_a_hole",
     {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}},
     {{2.5, 2.5}, {17.5, 10.5}}, {{10.5, 10.5}}},
    {"overlapping_triangles_of_one_turn_fill_once",
     {{{0, 0}, {20, 0}, {0, 20}}, {{0, 0}, {20, 0}, {20, 20}}},
     {{10.5, 2.5}, {2.5, 10.5}, {17.5, 10.5}}, {{10.5, 19.5}}},
};

TEST(FillRows, CoverTheCentresInsideOnce) {
    for (const auto& c : kRowsCases) {
        SCOPED_TRACE(c.name);
        const auto grid = coverage(fillRows(c.rings), 40, 40);
        for (const auto& row : grid)
            for (int n : row) EXPECT_LE(n, 1) << "no pixel is covered twice";
        // The cast drops the half, turning the centre 2.5 into pixel 2.
        for (const Point& p : c.inside) EXPECT_EQ(grid[std::size_t(p.y)][std::size_t(p.x)], 1) << "at " << p.x << "," << p.y;
        for (const Point& p : c.outside) EXPECT_EQ(grid[std::size_t(p.y)][std::size_t(p.x)], 0) << "at " << p.x << "," << p.y;
    }
}

TEST(FillRows, StackEqualRowsIntoOneRectangle) {
    // Columns 2 to 5 on rows 2 to 4 are the same span three times, so they must merge into one
    // rectangle of 4 by 3.
    EXPECT_EQ(fillRows({{{2, 2}, {6, 2}, {6, 5}, {2, 5}}}), (std::vector<PixelRect>{{2, 2, 4, 3}}));
}

TEST(FillRows, StrokeRingsMakeABand) {
    const auto grid = coverage(fillRows(strokeRings(rectOutline({5, 5, 20, 10}), 2)), 40, 40);
    // The top edge lies at y = 5, so its band runs from 4 to 6 and holds the centre 5.5.
    EXPECT_EQ(grid[5][15], 1) << "the band covers the outline";
    EXPECT_EQ(grid[10][15], 0) << "and leaves the inside";
    EXPECT_TRUE(strokeRings({{1, 1}, {4, 4}, {1, 1}}, 2).empty()) << "two corners have no inside: a line's stroke";
}

TEST(FillRows, BrokenOrHugeShapesStayBounded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One NaN corner empties the whole shape.
    EXPECT_TRUE(fillRows({{{0, 0}, {nan, 5}, {5, 5}}}).empty());
    EXPECT_TRUE(fillRows({{{0, 0}, {10, 0}}}).empty()) << "a ring of no area";
    const auto huge = fillRows({{{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}}});
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_LE(huge.front().h, 2 * 32768) << "rows far off any output are left out";
    EXPECT_TRUE(fillRows({{{0, 2147483648.0}, {10, 2147483648.0}, {5, 2147483658.0}}}).empty());
}

// The rows scanned for a shape stay within reach of an output wherever the shape lies: a triangle
// placed at y = 2^31 once made its top row no int could hold, and every row from there a row to scan
// (seconds per screenshot).
TEST(FillRows, RowsScannedStayNearTheOutputsWhereverTheShapeLies) {
    struct Case {
        const char* what;
        double top, bottom;
        // The first row and the one past the last, so two equal numbers mean no rows: 10.2 to 20.5
        // scans rows 10 to 20. Both ends are held within -32768 and 32768.
        std::pair<int, int> rows;
    };
    const std::vector<Case> cases = {
        {"on the stage", 10.2, 20.5, {10, 21}},
        {"far below", 2147483648.0, 2147483658.0, {32768, 32768}},
        {"far above", -1e300, -1e299, {-32768, -32768}},
        {"across everything", -1e12, 1e12, {-32768, 32768}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsToScan(c.top, c.bottom), c.rows) << c.what;
}

}  // namespace
}  // namespace latchkey::platform
