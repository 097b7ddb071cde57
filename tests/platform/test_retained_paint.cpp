// Drawing only what changed: where two frames' draw calls differ, and a screen painted from what was
// kept against one painted afresh, pixel for pixel.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas_fingerprint.h"
#include "platform/host/offscreen.h"
#include "platform/screen.h"
#include "platform/stage.h"
#include "tests/platform/art_builder.h"
#include "tests/platform/renderers.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;
using testing::expectChangesInside;
using testing::renderer;

ShapeDef box(Rect r) {
    ShapeDef shape;
    shape.box = r;
    shape.fill = Color{200, 0, 0, 255};
    return shape;
}

using Drawing = std::function<void(Canvas&)>;

struct ReachCase {
    const char* name;
    Drawing before, after;
    std::vector<Rect> expected;
};

// Shapes first..last-1 of a row, 20 apart.
void row(Canvas& c, int first, int last) {
    for (int i = first; i < last; ++i) c.drawShape(box({20.0 * i, 0, 10, 10}), Affine{}, 1);
}

void two(Canvas& c, Rect second) {
    c.drawShape(box({0, 0, 10, 10}), Affine{}, 1);
    c.drawShape(box(second), Affine{}, 1);
}

const std::vector<ReachCase> kReachCases = {
    {"the_same_calls", [](Canvas& c) { two(c, {50, 50, 10, 10}); }, [](Canvas& c) { two(c, {50, 50, 10, 10}); }, {}},
    {"a_moved_shape_differs_where_it_was_and_is",
     [](Canvas& c) { two(c, {50, 50, 10, 10}); }, [](Canvas& c) { two(c, {70, 50, 10, 10}); },
     {{50, 50, 10, 10}, {70, 50, 10, 10}}},
    {"a_faded_shape", [](Canvas& c) { two(c, {50, 50, 10, 10}); },
     [](Canvas& c) {
         c.drawShape(box({0, 0, 10, 10}), Affine{}, 1);
         c.drawShape(box({50, 50, 10, 10}), Affine{}, 0.5);
     },
     {{50, 50, 10, 10}, {50, 50, 10, 10}}},
    {"a_shape_added_on_top", [](Canvas& c) { two(c, {50, 50, 10, 10}); },
     [](Canvas& c) {
         two(c, {50, 50, 10, 10});
         c.drawShape(box({100, 100, 5, 5}), Affine{}, 1);
     },
     {{100, 100, 5, 5}}},
    {"a_mask_put_round_a_shape", [](Canvas& c) { two(c, {50, 50, 10, 10}); },
     [](Canvas& c) {
         c.drawShape(box({0, 0, 10, 10}), Affine{}, 1);
         c.pushClipRect({50, 50, 5, 5});
         c.drawShape(box({50, 50, 10, 10}), Affine{}, 1);
         c.popClipRect();
     },
     {{50, 50, 10, 10}, {50, 50, 5, 5}, {50, 50, 10, 10}}},
    // The same shape drawn, the clip rectangle it was drawn under gone: it now draws where that
    // rectangle cut it off, outside the rectangle, so it differs although its own call is the same.
    {"a_clip_rectangle_taken_from_round_a_shape",
     [](Canvas& c) {
         row(c, 0, 3);
         c.pushClipRect({100, 0, 5, 5});
         c.drawShape(box({100, 0, 10, 10}), Affine{}, 1);
         c.popClipRect();
         row(c, 4, 6);
     },
     [](Canvas& c) {
         row(c, 0, 3);
         c.drawShape(box({100, 0, 10, 10}), Affine{}, 1);
         row(c, 4, 6);
     },
     {{100, 0, 5, 5}, {100, 0, 10, 10}, {100, 0, 10, 10}}},
    // Apart, one shape gone near the beginning and one come near the end: only those two differ,
    // not everything drawn between them.
    {"one_shape_gone_and_another_come_far_apart", [](Canvas& c) { row(c, 0, 8); },
     [](Canvas& c) {
         row(c, 0, 1);
         row(c, 2, 6);
         c.drawShape(box({500, 400, 10, 10}), Affine{}, 1);
         row(c, 6, 8);
     },
     {{20, 0, 10, 10}, {500, 400, 10, 10}}},
    // A shape drawn later than before, over others: where it was and where it is drawn differ.
    {"a_shape_brought_to_the_front",
     [](Canvas& c) { row(c, 0, 6); },
     [](Canvas& c) {
         row(c, 0, 2);
         row(c, 3, 6);
         row(c, 2, 3);
     },
     {{40, 0, 10, 10}, {40, 0, 10, 10}}},
};

bool sameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
    return true;
}

TEST(DifferingReach, FindsWhereTwoFramesDiffer) {
    for (const auto& c : kReachCases) {
        SCOPED_TRACE(c.name);
        FingerprintCanvas before, after;
        c.before(before);
        c.after(after);
        EXPECT_TRUE(sameRects(differingReach(before, after), c.expected));
    }
}

TEST(DifferingReach, StopsAtTheFirstBoxThatIsEnough) {
    FingerprintCanvas before, after;
    for (Canvas* c : {static_cast<Canvas*>(&before), static_cast<Canvas*>(&after)}) c->drawShape(box({0, 0, 5, 5}), Affine{}, 1);
    after.drawShape(box({10, 10, 4, 4}), Affine{}, 1);
    after.drawShape(box({20, 20, 40, 40}), Affine{}, 1);
    after.drawShape(box({100, 100, 50, 50}), Affine{}, 1);
    const auto found = differingReach(before, after, [](const Rect& r) { return r.w * r.h >= 1000; });
    EXPECT_TRUE(sameRects(found, {{10, 10, 4, 4}, {20, 20, 40, 40}}));
}

// A scene of a few shapes and a text, with the changes a game makes between frames.
std::shared_ptr<const ArtLibrary> sceneArt() {
    ArtBuilder b;
    b.symbol("Main", 2, {{1, "a1"}, {2, "a2"}})
        .clip("a", "Box", 1, 2, 100, 100)
        .clip("b", "Box", 1, 2, 300, 100)
        .clip("late", "Box", 2, 2, 500, 300)
        .text("caption", "Score 0", Rect{20, 400, 300, 40}, 1, 2);
    b.symbol("Box", 1).rect(Rect{0, 0, 120, 80});
    return b.build();
}

struct Scene : testing::StageWithMain {
    Scene() : StageWithMain(sceneArt()) {}
    Screen screen{stage};
};

const std::vector<std::pair<const char*, std::function<void(Scene&)>>> kChanges = {
    {"move", [](Scene& s) { s.main->child("a")->setPosition(160, 130); }},
    {"overlap", [](Scene& s) { s.main->child("b")->setPosition(200, 120); }},
    {"fade", [](Scene& s) { s.main->child("b")->setAlpha(0.4); }},
    {"text", [](Scene& s) { s.main->child("caption")->setText("Score 120"); }},
    {"glow", [](Scene& s) { s.main->child("a")->setGlow(Glow{}); }},
    {"frame", [](Scene& s) { s.main->gotoAndStop(2); }},
    {"hide", [](Scene& s) { s.main->child("a")->setVisible(false); }},
    {"reorder", [](Scene& s) { s.main->setChildIndex(s.main->child("b"), 0); }},
};

TEST(RetainedPaint, KeptPictureMatchesAFreshOneAfterEveryChange) {
    Scene scene;
    auto kept = renderer(true), fresh = renderer(false);
    ASSERT_TRUE(kept && fresh);
    EXPECT_TRUE(kept->paint(scene.screen)) << "the first frame is painted";
    EXPECT_FALSE(kept->paint(scene.screen)) << "an unchanged screen is not";
    for (const auto& [name, change] : kChanges) {
        SCOPED_TRACE(name);
        change(scene);
        EXPECT_TRUE(kept->paint(scene.screen));
        EXPECT_TRUE(kept->pixels() == fresh->render(scene.screen)) << "the kept picture differs from a fresh one";
    }
    kept->forgetPicture();
    EXPECT_TRUE(kept->paint(scene.screen)) << "a forgotten picture is painted again";
}

// Layers painted over one another: a page behind a room's wall and panel, translucent stripes and a
// text on it, a rectangle opaque only inside its mask, a faded one, a stroked one, a round one.
std::shared_ptr<const ArtLibrary> layeredArt() {
    ArtBuilder b;
    b.symbol("Main", 1)
        .rect(Rect{0, 0, 800, 480})
        .paint(Color{27, 40, 56, 255})
        .clip("stripes", "Stripes", 1, 1)
        .text("behind", "Behind the wall", Rect{100, 100, 300, 40})
        .rect(Rect{40, 300, 200, 120})
        .paint(Color{0, 90, 0, 255}, Color{250, 250, 0, 255}, 6)
        .clip("wall", "Wall", 1, 1)
        .clip("glass", "Glass", 1, 1, 640, 60)
        .clip("masked", "Box", 1, 1, 300, 300)
        .mask(Rect{300, 300, 100, 100})
        .clip("faded", "Box", 1, 1, 420, 40)
        .clip("round", "Round", 1, 1, 500, 200)
        .clip("panel", "Panel", 1, 1, 700, 0)
        .clip("shade", "Shade", 1, 1, 0, 200)
        .clip("pane", "Glass", 1, 1, 710, 100)
        .clip("tint", "Tint", 1, 1, 705, 90);
    b.symbol("Stripes", 1);
    for (int x = 0; x < 800; x += 100) b.rect(Rect{double(x), 0, 50, 480}).paint(Color{255, 255, 255, 40});
    b.symbol("Wall", 1).rect(Rect{0, 0, 700, 480}).paint(Color{217, 199, 163, 255});
    b.symbol("Glass", 1).rect(Rect{0, 0, 120, 200}).paint(Color{191, 228, 244, 115});
    b.symbol("Box", 1).rect(Rect{0, 0, 300, 150}).paint(Color{120, 60, 30, 255});
    b.symbol("Round", 1).rect(Rect{0, 0, 160, 160}).kind(ShapeKind::Ellipse).paint(Color{40, 40, 160, 255});
    b.symbol("Panel", 1).rect(Rect{0, 0, 100, 480}).paint(Color{42, 29, 20, 255});
    // A shade across the wall, the round shape and the page; a pane on the panel, a tint on the pane.
    b.symbol("Shade", 1).rect(Rect{0, 0, 800, 60}).paint(Color{0, 0, 0, 24});
    b.symbol("Tint", 1).rect(Rect{0, 0, 60, 60}).kind(ShapeKind::RoundRect).paint(Color{255, 255, 255, 13});
    return b.build();
}

struct LayeredScene : testing::StageWithMain {
    LayeredScene() : StageWithMain(layeredArt()) {}
    Screen screen{stage};
};

// Changes that uncover, fade or move what covers the layers below.
const std::vector<std::pair<const char*, std::function<void(LayeredScene&)>>> kLayerChanges = {
    {"as_built", [](LayeredScene&) {}},
    {"wall_moved", [](LayeredScene& s) { s.main->child("wall")->setPosition(60, 40); }},
    {"wall_faded", [](LayeredScene& s) { s.main->child("wall")->setAlpha(0.6); }},
    {"wall_hidden", [](LayeredScene& s) { s.main->child("wall")->setVisible(false); }},
    {"masked_moved", [](LayeredScene& s) { s.main->child("masked")->setPosition(80, 80); }},
    {"faded_opaque", [](LayeredScene& s) { s.main->child("faded")->setAlpha(1); }},
    {"panel_faded", [](LayeredScene& s) { s.main->child("panel")->setAlpha(0.5); }},
    {"wall_back", [](LayeredScene& s) {
         s.main->child("wall")->setVisible(true);
         s.main->child("wall")->setAlpha(1);
     }},
    {"round_over_the_panel", [](LayeredScene& s) { s.main->child("round")->setPosition(660, 300); }},
};

std::shared_ptr<const ArtLibrary> twoViewArt();

TEST(RetainedPaint, APaintChangesThePictureOnlyInThePartsItSays) {
    LayeredScene scene;
    auto kept = renderer(true);
    ASSERT_TRUE(kept);
    kept->paint(scene.screen);
    for (const auto& [name, change] : kLayerChanges) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> before = kept->pixels();
        change(scene);
        kept->paint(scene.screen);
        expectChangesInside(before, kept->pixels(), kept->changedParts());
        kept->prepareAhead(scene.screen, 50);
    }
}

TEST(RetainedPaint, AViewThatComesBackChangesThePictureOnlyInThePartsItSays) {
    testing::StageWithMain scene(twoViewArt());
    Screen screen(scene.stage);
    auto kept = renderer(true);
    ASSERT_TRUE(kept);
    for (int frame : {1, 2, 1, 2}) {
        const std::vector<std::uint8_t> before = kept->pixels();
        scene.main->gotoAndStop(frame);
        kept->paint(screen);
        expectChangesInside(before, kept->pixels(), kept->changedParts());
        kept->prepareAhead(screen, 50);
    }
    EXPECT_GE(kept->keptViewsShown(), 1u) << "a view came back from its kept picture";
}

TEST(RetainedPaint, WhatLaterOpaqueShapesHideIsLeftOutWithoutChangingAPixel) {
    LayeredScene scene;
    scene.main->child("faded")->setAlpha(0.5);
    auto kept = renderer(true), fresh = renderer(false);
    ASSERT_TRUE(kept && fresh);
    for (const auto& [name, change] : kLayerChanges) {
        SCOPED_TRACE(name);
        change(scene);
        kept->paint(scene.screen);
        const std::vector<std::uint8_t> expected = fresh->render(scene.screen);
        EXPECT_TRUE(kept->pixels() == expected) << "the changed picture differs from a fresh one";
        kept->forgetPicture();
        EXPECT_TRUE(kept->paint(scene.screen));
        EXPECT_TRUE(kept->pixels() == expected) << "the repainted picture differs from a fresh one";
    }
}

// The same shape drawn on the next frame without the mask that cut it on this one: its own draw call
// is the same, but it now shows outside the mask's rectangle, and must be painted there.
TEST(RetainedPaint, AShapeThatLosesItsMaskIsPaintedWhereTheMaskCutItOff) {
    ArtBuilder b;
    b.symbol("Main", 2)
        .rect(Rect{0, 0, 800, 480}, 1, 2)
        .paint(Color{27, 40, 56, 255})
        .clip("left", "Box", 1, 2, 0, 0)
        .clip("cut", "Box", 1, 1, 300, 300)
        .mask(Rect{300, 300, 100, 100})
        .clip("whole", "Box", 2, 2, 300, 300)
        .clip("right", "Box", 1, 2, 500, 0);
    b.symbol("Box", 1).rect(Rect{0, 0, 300, 150}).paint(Color{120, 60, 30, 255});
    testing::StageWithMain scene(b.build());
    Screen screen(scene.stage);
    auto kept = renderer(true), fresh = renderer(false);
    ASSERT_TRUE(kept && fresh);
    kept->paint(screen);
    scene.main->gotoAndStop(2);
    kept->paint(screen);
    EXPECT_TRUE(kept->pixels() == fresh->render(screen)) << "the shape left as its mask cut it";
}

// Two views, each over the whole stage, and a caption on both that changes while a view stands.
std::shared_ptr<const ArtLibrary> twoViewArt() {
    ArtBuilder b;
    b.symbol("Main", 2, {{1, "a1"}, {2, "a2"}})
        .clip("first", "Wall", 1, 1)
        .clip("second", "Page", 2, 2)
        .text("caption", "Score 0", Rect{20, 400, 300, 40}, 1, 2);
    b.symbol("Wall", 1).rect(Rect{0, 0, 800, 480}).paint(Color{217, 199, 163, 255});
    b.symbol("Page", 1).rect(Rect{0, 0, 800, 480}).paint(Color{27, 40, 56, 255});
    return b.build();
}

TEST(RetainedPaint, AViewReadBackBetweenFramesComesBackAsAFreshPicture) {
    testing::StageWithMain scene(twoViewArt());
    Screen screen(scene.stage);
    auto kept = renderer(true), fresh = renderer(false);
    ASSERT_TRUE(kept && fresh);
    kept->paint(screen);
    kept->prepareAhead(screen, 50);  // the view is read back here, between frames
    // Changed after it was read back: the picture kept when it is left is the older one.
    scene.main->child("caption")->setText("Score 120");
    kept->paint(screen);
    kept->prepareAhead(screen, 50);
    scene.main->gotoAndStop(2);
    kept->paint(screen);
    EXPECT_TRUE(kept->pixels() == fresh->render(screen));
    kept->prepareAhead(screen, 50);
    scene.main->gotoAndStop(1);
    const std::size_t shownBefore = kept->keptViewsShown();
    kept->paint(screen);
    EXPECT_EQ(kept->keptViewsShown(), shownBefore + 1) << "the first view came back from its kept picture";
    EXPECT_TRUE(kept->pixels() == fresh->render(screen)) << "the view came back with another picture";
}

// A view the game names is painted ahead off screen, leaving the picture on screen as it was; entering
// it starts from that picture, and what changed since it was painted, or what the game sets on
// entering that the art does not show (the caption, both times), is painted again.
TEST(RetainedPaint, AViewPaintedAheadIsEnteredAsAFreshPicture) {
    testing::StageWithMain scene(twoViewArt());
    Screen screen(scene.stage);
    testing::expectEnteredFromItsPictureAsFresh(screen, {scene.main, 2, {}, {}, false}, [&] {
        scene.main->child("caption")->setText("Score 120");
        scene.main->gotoAndStop(2);
        scene.main->child("caption")->setText("Score 150");
    });
}

}  // namespace
}  // namespace latchkey::platform
