// Drawing only what changed: where two frames' draw calls differ, and a screen painted from what was
// kept against one painted afresh, pixel for pixel.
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

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;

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

std::unique_ptr<OffscreenRenderer> renderer(bool keeping) {
    if (keeping)
        unsetenv("LATCHKEY_RENDER_CACHE");
    else
        setenv("LATCHKEY_RENDER_CACHE", "off", 1);
    std::string error;
    auto made = OffscreenRenderer::create(error);
    unsetenv("LATCHKEY_RENDER_CACHE");
    return made;
}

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

}  // namespace
}  // namespace latchkey::platform
