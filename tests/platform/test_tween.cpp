// Tweens: the two curves, landing exactly on the target at the end, the end callback, take-over of
// a coordinate by a newer tween, and the end of a tween whose clip is destroyed.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/stage.h"
#include "platform/tween.h"
#include "tests/platform/art_builder.h"

namespace latchkey::platform {
namespace {

// Runs a Tweener against an event loop whose time moves only when a test calls advanceBy, so
// positions and callbacks can be checked at exact milliseconds. Each test builds its own world,
// starts a tween on a child of the main clip, advances the loop and reads the clip back. The loop
// is declared before the tweener because members are built in that order and the tweener is
// constructed from it. The ball is on both frames of the main clip, the other child only on the
// first.
struct TweenWorld {
    EventLoop loop;
    Tweener tweens{loop};
    Stage stage{testing::ArtBuilder()
                    .symbol("Main", 2)
                    .clip("ball", "Ball", 1, 2)
                    .clip("gone", "Ball", 1, 1)
                    .symbol("Ball", 1)
                    .rect(Rect{0, 0, 10, 10})
                    .build()};
    ClipRef main;
    TweenWorld() {
        auto clip = stage.create("Main");
        stage.rootPtr()->addChild(clip);
        main = clip;
    }
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndBendTheirWay) {
    struct Row {
        Ease ease;
        double atQuarter;
    };
    // At a quarter of the time the sine curve has covered about 0.076 of the way and the default
    // one 0.4375.
    for (const Row& row : {Row{Ease::SineIn, 1 - std::cos(std::numbers::pi / 8)}, Row{Ease::Default, 1 - 0.75 * 0.75}}) {
        EXPECT_DOUBLE_EQ(easeValue(row.ease, 0), 0);
        EXPECT_DOUBLE_EQ(easeValue(row.ease, 1), 1);
        EXPECT_NEAR(easeValue(row.ease, 0.25), row.atQuarter, 1e-12);
    }
    EXPECT_LT(easeValue(Ease::SineIn, 0.5), 0.5);   // slow start
    EXPECT_GT(easeValue(Ease::Default, 0.5), 0.5);  // slow end
}

TEST(Tweener, MovesAlongTheCurveAndLandsOnTheTargetThenCallsBack) {
    TweenWorld w;
    ClipRef ball = w.main->child("ball");
    int done = 0;
    w.tweens.to(ball, {100.0, 50.0}, 500, Ease::SineIn, [&] { ++done; });
    w.loop.advanceBy(250);
    // Halfway through the time the curve is at about 29.3 and moving some 0.22 a millisecond, so a
    // slack of 8 allows for a position last updated up to about 36 ms earlier.
    EXPECT_NEAR(ball->x(), 100 * easeValue(Ease::SineIn, 0.5), 8);
    EXPECT_EQ(done, 0);
    // Stops at 499 ms, so that the next single millisecond shows the callback comes at 500 and no
    // sooner.
    w.loop.advanceBy(249);
    EXPECT_EQ(done, 0);
    w.loop.advanceBy(1);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(ball->x(), 100);
    EXPECT_DOUBLE_EQ(ball->y(), 50);
    EXPECT_EQ(w.tweens.activeCount(), 0u);
}

TEST(Tweener, YAloneLeavesXWhereItIs) {
    TweenWorld w;
    ClipRef ball = w.main->child("ball");
    // A start other than 0 shows that x is really left alone and not reset.
    ball->setX(30);
    w.tweens.to(ball, {std::nullopt, 200.0}, 100, Ease::Default);
    w.loop.advanceBy(100);
    EXPECT_DOUBLE_EQ(ball->x(), 30);
    EXPECT_DOUBLE_EQ(ball->y(), 200);
}

TEST(Tweener, NewerTweenTakesOverTheCoordinateItMoves) {
    TweenWorld w;
    ClipRef ball = w.main->child("ball");
    int firstDone = 0;
    w.tweens.to(ball, {100.0, 100.0}, 400, Ease::Default, [&] { ++firstDone; });
    w.loop.advanceBy(100);
    w.tweens.to(ball, {std::nullopt, 0.0}, 100, Ease::Default);
    // Ends at 500 ms, past the end of both tweens. Had the first kept y, it would have put it at
    // 100 on finishing at 400.
    w.loop.advanceBy(400);
    EXPECT_DOUBLE_EQ(ball->x(), 100);  // still the first tween's
    EXPECT_DOUBLE_EQ(ball->y(), 0);    // the second's
    EXPECT_EQ(firstDone, 1);
}

TEST(Tweener, TweenOfADestroyedClipEndsWithoutCallingBack) {
    TweenWorld w;
    ClipRef gone = w.main->child("gone");
    int done = 0;
    w.tweens.to(gone, {100.0, 100.0}, 300, Ease::Default, [&] { ++done; });
    w.loop.advanceBy(50);
    // Frame 2 lacks this clip, so it is destroyed 50 ms into its tween. The 500 ms that follow
    // outlast the 250 remaining, so a tween still running would have called back.
    w.main->gotoAndStop(2);
    w.loop.advanceBy(500);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w.tweens.activeCount(), 0u);
}

TEST(Tweener, CancelledTweenStopsWhereItIs) {
    TweenWorld w;
    ClipRef ball = w.main->child("ball");
    const auto id = w.tweens.to(ball, {100.0, 0.0}, 300, Ease::Default);
    w.loop.advanceBy(100);
    const double x = ball->x();
    w.tweens.cancel(id);
    w.loop.advanceBy(500);
    EXPECT_DOUBLE_EQ(ball->x(), x);
    EXPECT_FALSE(w.tweens.active(id));
}

}  // namespace
}  // namespace latchkey::platform
