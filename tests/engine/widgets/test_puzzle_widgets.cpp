// The number wheels and the order puzzle on the test level (hotspots 6 and 7), and their options on
// variants of it: separate displays, a used-up item, wheels whose positions are their frames and that
// stay armed, presses only on frame 1, highlight by frame 2 or by the level's second glow, buttons
// back to frame 1 at set-up, no reset after a wrong sequence.
#include <functional>

#include "engine/miss_feedback.h"
#include "engine/widgets/order_puzzle.h"
#include "engine/sheet/script_variants.h"
#include "engine/widgets/wheel_puzzle.h"
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

// The fixture has no set-up of its own, so its tests run on the puzzles the test level brings
// along: wheels c1 to c3 in close-up 6 and buttons from c1 on in close-up 7.
class Widgets : public LevelWorld {
protected:
    void openPanel(int k) { openPuzzlePanel(k); }
    std::string closeup(int k) const { return puzzleCloseup(k); }
    int wheel(int i) const { return at(closeup(6) + "/c" + std::to_string(i))->currentFrame(); }
    // The taps follow one another without a wait, as a wheel turns at once. If a press before the
    // last one solved the puzzle, the remaining taps would meet the lock.
    void turn(int i, int times = 1) {
        for (int n = 0; n < times; ++n) tap(closeup(6) + "/c" + std::to_string(i));
    }
    // The wait outlasts the highlight, which holds the lock. Without it the next press would fall
    // under the lock of this one. Tests that look at the highlight itself tap the button directly
    // instead.
    void press(int b) {
        tap(closeup(7) + "/c" + std::to_string(b));
        wait(320);
    }
};

TEST_F(Widgets, WheelsStartAtOneAndWrapAfterTheirLastPosition) {
    openPanel(6);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(wheel(i), 1) << "wheel " << i;
    // Four positions: three presses climb from 1 to 4, the fourth wraps to 1 and the fifth shows
    // that the wheel goes on from there.
    const int expected[] = {2, 3, 4, 1, 2};
    for (int step : expected) {
        turn(1);
        EXPECT_EQ(wheel(1), step);
    }
}

TEST_F(Widgets, ACorrectSettingBeforeTheClueDoesNothingAfterItTheNextPressSolves) {
    openPanel(6);
    // The setting that solves is 2, 3, 1. One press takes wheel 1 to 2, two take wheel 2 to 3, and
    // wheel 3 already stands at 1.
    turn(1, 1);
    turn(2, 2);
    EXPECT_EQ(wheel(1), 2);
    EXPECT_EQ(wheel(2), 3);
    EXPECT_EQ(wheel(3), 1);
    EXPECT_FALSE(locked()) << "the gate is shut: the right setting does nothing";
    EXPECT_TRUE(at(closeup(6) + "/c1")->pointerCursor());
    level().flags.raise(10);  // the clue of hotspot 5 is seen
    // Wheel 3 passes 2, 3 and 4, none of which fits, so the lock can come from the fourth press
    // alone. Raising the flag does not solve by itself; the setting is judged on a press.
    turn(3, 4);                  // round again to 1: this press completes the setting
    EXPECT_TRUE(locked());
    EXPECT_FALSE(at(closeup(6) + "/c1")->pointerCursor()) << "solved wheels are disarmed";
    wait(250);
    EXPECT_EQ(label(closeup(6)), "a2") << "the success delay has not passed";
    // Together 350 ms: the success delay must end between 250 and 350. The flag is up by then,
    // while the close-up still needs the next wait to reach "a4".
    wait(100);
    EXPECT_EQ(flag(11), 1);
    EXPECT_EQ(level().rooms().subView(), ClipRef());
    wait(300);
    EXPECT_EQ(label(closeup(6)), "a4");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(at(closeup(6) + "/obj9_0")->pointerCursor());
}

TEST_F(Widgets, WheelsStartFromScratchWhenThePanelIsOpenedAgain) {
    openPanel(6);
    // Wheel 1 is left at 3, a position it can lose, so that finding it at 1 afterwards proves a
    // fresh set-up.
    turn(1, 2);
    tap("DownBtn");
    tick();
    tap(closeup(6) + "/clickmc");
    EXPECT_EQ(wheel(1), 1);
}

TEST_F(Widgets, AnOrderPressGlowsUnderTheLockForAMoment) {
    openPanel(7);
    tap(closeup(7) + "/c3");
    EXPECT_TRUE(at(closeup(7) + "/c3")->glow().has_value());
    EXPECT_TRUE(locked());
    // Both counters move with the tap and not when the highlight ends. Button 3 is the first of
    // the sequence 3, 1, 4, so the press counts as a match as well.
    EXPECT_EQ(orderClicks(level(), 7), 1);
    EXPECT_EQ(orderMatches(level(), 7), 1);
    wait(320);
    EXPECT_FALSE(at(closeup(7) + "/c3")->glow().has_value());
    EXPECT_FALSE(locked());
}

TEST_F(Widgets, AWrongOrderStartsOverAfterItsLengthAndTheRightOneSolves) {
    openPanel(7);
    const ClipRef button = at(closeup(7) + "/c1");
    const double home = button->x();
    press(3);
    press(1);
    // The sequence goes wrong at its third and last press, 2 instead of 4. A plain tap is used
    // because the next check has to look while the highlight is still on, before the miss.
    tap(closeup(7) + "/c2");
    EXPECT_EQ(sound_.startedCount(kMissSound), 0) << "the last press's highlight first";
    // Long enough for the highlight to end and the miss to start, short enough to catch the
    // buttons away from home. The following 400 ms let the shake run out.
    wait(350);
    EXPECT_EQ(sound_.startedCount(kMissSound), 1) << "a whole wrong sequence is a miss";
    EXPECT_NE(button->x(), home) << "the buttons shake";
    wait(400);
    EXPECT_EQ(button->x(), home) << "and stand where they stood";
    EXPECT_EQ(orderClicks(level(), 7), 0) << "three presses that did not match: both counters back to 0";
    EXPECT_EQ(orderMatches(level(), 7), 0);
    EXPECT_EQ(label(closeup(7)), "a2");
    // This second try works because the counters are back at 0, so button 3 is judged as the first
    // press again.
    press(3);
    press(1);
    tap(closeup(7) + "/c4");
    EXPECT_TRUE(locked());
    wait(700);
    EXPECT_EQ(sound_.startedCount(kMissSound), 1) << "the right sequence is no miss";
    EXPECT_EQ(flag(12), 1);
    EXPECT_EQ(label(closeup(7)), "a4");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(at(closeup(7) + "/obj10_0")->pointerCursor());
}

// The test level with one puzzle's data changed, to show the widgets' options on the same art.
class WidgetOptions : public Widgets {
protected:
    // Hotspot 6's wheels set to 2 1 1 of four positions, changed by `change`.
    void remakeWheels(const std::function<void(WheelPuzzle&)>& change) {
        remakeWith([&](LevelTables& t) {
            WheelPuzzle w;
            w.id = 6;
            w.positions = 4;
            w.target = {2, 1, 1};
            // The change runs after the defaults are set and before the widget is built, so a test
            // names just what differs and its values win.
            change(w);
            t.scripts.hotspots[6].closeup = script::puzzlePanel(11, script::wheels(w), {9});
        });
    }
    void remakeOrder(const std::function<void(OrderPuzzle&)>& change) {
        remakeWith([&](LevelTables& t) {
            OrderPuzzle p;
            p.id = 7;
            p.buttons = 4;
            p.sequence = {3, 1, 4};
            change(p);
            t.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::order(p), {10});
        });
    }
};

TEST_F(WidgetOptions, AGateOfTwoCluesOpensOnlyOnceBothAreSeen) {
    // From here wheels 2 and 3 already fit the target 2, 1, 1, so a single press of wheel 1
    // reaches the setting.
    remakeWheels([](WheelPuzzle& w) { w.gateFlags = {10, 13}; });
    openPanel(6);
    level().flags.raise(10);  // one clue of two
    turn(1);
    EXPECT_FALSE(locked()) << "the right setting with one clue seen does nothing";
    level().flags.raise(13);
    // From 2 through 3, 4 and 1 back to 2. The setting has to be reached by a new press, since the
    // one made with a single clue seen was judged and dropped.
    turn(1, 4);  // a full turn back to the setting
    EXPECT_TRUE(locked()) << "both clues seen: the press that completes the setting solves";
    wait(700);
    EXPECT_EQ(label(closeup(6)), "a4");
}

TEST_F(WidgetOptions, WheelButtonsCanTurnSeparateDisplaysAndUseAnItemUp) {
    remakeWheels([](WheelPuzzle& w) {
        w.separateDisplays = true;
        w.item = 15;
    });
    openPanel(6);
    // The item is handed over before the press, because that first press already solves the puzzle
    // and uses it up.
    give(15);
    turn(1);
    EXPECT_EQ(wheel(1), 1) << "the button itself does not turn";
    EXPECT_EQ(at(closeup(6) + "/d1")->currentFrame(), 2);
    EXPECT_TRUE(locked()) << "no gate: the setting solves at once";
    const auto items = panel();
    EXPECT_TRUE(std::find(items.begin(), items.end(), 15) == items.end()) << "the puzzle used item 15 up";
    wait(700);
    EXPECT_EQ(label(closeup(6)), "a4");
}

TEST_F(WidgetOptions, PressesOnlyFromFrameOneAndAHighlightByFrameTwo) {
    remakeOrder([](OrderPuzzle& p) {
        p.onlyFromFrameOne = true;
        p.highlight = OrderPuzzle::Highlight::FrameTwo;
    });
    openPanel(7);
    tap(closeup(7) + "/c3");
    EXPECT_EQ(at(closeup(7) + "/c3")->currentFrame(), 2);
    EXPECT_FALSE(at(closeup(7) + "/c3")->glow().has_value());
    wait(320);
    EXPECT_EQ(at(closeup(7) + "/c3")->currentFrame(), 1);
    // The button is put on frame 2 by hand, without a press. Button 1 is next in the sequence, so
    // if the tap counted, the clicks would go to 2.
    at(closeup(7) + "/c1")->gotoAndStop(2);
    tap(closeup(7) + "/c1");
    EXPECT_EQ(orderClicks(level(), 7), 1) << "a press on a button off its frame 1 counts nothing";
    EXPECT_FALSE(locked());
}

TEST_F(WidgetOptions, WithoutTheResetOnlyEnteringTheStateAgainRetries) {
    remakeOrder([](OrderPuzzle& p) { p.resetAfterSequence = false; });
    openPanel(7);
    // Three wrong presses fill the length of the sequence. The right ones then arrive as presses 4
    // to 6, where they no longer match, and opening the panel again brings the counter back to 0.
    press(1);
    press(1);
    press(1);
    press(3);
    press(1);
    press(4);
    EXPECT_EQ(orderClicks(level(), 7), 6);
    EXPECT_EQ(flag(12), 0) << "the count runs on past the sequence and never solves";
    tap("DownBtn");
    tick();
    tap(closeup(7) + "/clickmc");
    EXPECT_EQ(orderClicks(level(), 7), 0);
    press(3);
    press(1);
    press(4);
    wait(400);
    EXPECT_EQ(flag(12), 1);
}

TEST_F(WidgetOptions, AnOrderGateKeepsPressesFromMatching) {
    remakeOrder([](OrderPuzzle& p) { p.gateFlag = 10; });
    openPanel(7);
    // With the gate shut the right sequence counts as unmatched. The same three presses solve
    // later, so this first round must not leave counts behind that put the second out of step.
    press(3);
    press(1);
    press(4);
    EXPECT_EQ(flag(12), 0);
    level().flags.raise(10);
    press(3);
    press(1);
    press(4);
    wait(400);
    EXPECT_EQ(flag(12), 1);
}

TEST_F(WidgetOptions, WheelsWhosePositionsAreTheirFramesWrapAfterTheLastAndStayArmedWhenSolved) {
    remakeWheels([](WheelPuzzle& w) {
        w.positionsFromFrames = true;
        // Wheel 2 must leave 1 as well. With the default 2, 1, 1 the first press of wheel 1 would
        // solve and lock, and the wheel could not be taken round to its last frame.
        w.target = {2, 2, 1};
        w.successDelayMs = 100;
        w.keepArmed = true;
    });
    openPanel(6);
    // The number is read from the clip, so the test holds for art with another frame count. From
    // frame 1 it takes frames - 1 presses to reach the last.
    const int frames = at(closeup(6) + "/c1")->totalFrames();
    turn(1, frames - 1);
    EXPECT_EQ(wheel(1), frames) << "the wheel's last frame is one of its positions";
    turn(1);
    EXPECT_EQ(wheel(1), 1) << "from its last frame back to the first";
    turn(1);
    turn(2);
    EXPECT_TRUE(locked()) << "solved";
    wait(90);
    EXPECT_EQ(label(closeup(6)), "a2") << "the close-up plays on only after the instance's delay";
    EXPECT_TRUE(at(closeup(6) + "/c1")->pointerCursor()) << "the wheels stay armed";
    // 90 + 20 = 110 ms, so the two checks stand on either side of the 100 ms delay set above.
    wait(20);
    EXPECT_NE(label(closeup(6)), "a2");
}

TEST_F(WidgetOptions, ButtonsBackToFrameOneAtSetUpAndAPressGlowingWithTheSecondGlow) {
    remakeWith([](LevelTables& t) {
        // This test changes the level's glow besides the puzzle, which remakeOrder cannot do, so
        // it builds the tables itself.
        t.glow2.color = {255, 0, 0, 255};
        OrderPuzzle p;
        p.id = 7;
        p.buttons = 4;
        p.sequence = {3, 1, 4};
        p.highlight = OrderPuzzle::Highlight::Glow2;
        p.buttonsToFrameOne = true;
        t.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::order(p), {10});
    });
    openPanel(7);
    // The panel is already set up here, so the frame can be put back just by the set-up that
    // leaving and entering again causes.
    at(closeup(7) + "/c2")->gotoAndStop(2);
    tap("DownBtn");
    tick();
    tap(closeup(7) + "/clickmc");
    EXPECT_EQ(at(closeup(7) + "/c2")->currentFrame(), 1) << "set up again: every button on frame 1";
    tap(closeup(7) + "/c3");
    // The next line dereferences the glow, so a missing one has to end the test here.
    ASSERT_TRUE(at(closeup(7) + "/c3")->glow().has_value());
    EXPECT_EQ(*at(closeup(7) + "/c3")->glow(), level().tables().glow2);
    wait(320);
    EXPECT_FALSE(at(closeup(7) + "/c3")->glow().has_value());
}

}  // namespace
}  // namespace latchkey::engine::testing
