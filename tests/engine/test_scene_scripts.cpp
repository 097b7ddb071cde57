// The close-up variants, room pictures and animated room clips of the test level, state by state:
// drop, click-to-advance, two steps, effect in the room with its one automatic zoom-out and the room
// clip it triggers, reveal by click, offer at once, plays on a trigger, puzzle panel; and the input
// lock swallowing taps while an animation plays.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/sheet/script_variants.h"
#include "platform/diagnostics.h"
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

class Scripts : public LevelWorld {
protected:
    void goToRoom(int room) {
        play();
        for (int r = 1; r < room; ++r) right();
    }
};

// The close-up is left and reopened between drop and pick-up, so its end state has to come from
// the flag and not from the animation having just run. Taking item 2 there is what lets the
// zoom-out mark the hotspot finished.
TEST_F(Scripts, DropReachesItsEndStateAndReopensThere) {
    goToRoom(1);
    give(1);
    open("Clip1/m1");
    drag(1, "Clip1/m1/m1_1/hitMc");
    wait(400);
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a3");
    closeUp();
    EXPECT_EQ(label("Clip1/m1/m1_2"), "a2") << "the room picture follows the state flag";
    open("Clip1/m1");
    tick();
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a3") << "a finished close-up opens in its end state";
    EXPECT_TRUE(at("Clip1/m1/m1_1/obj2_0")->visible());
    take("Clip1/m1/m1_1/obj2_0");
    closeUp();
    EXPECT_TRUE(level().finishedHotspots.isSet(1));
    tap("Clip1/m1");
    tick();
    EXPECT_EQ(level().openHotspot, 0) << "finished: it no longer opens";
}

// A close-up state on a label its clip lacks could never run: play names it to the stage's diagnostics
// (the start's art check refuses such a level; this is what play says where that check does not run).
TEST_F(Scripts, AStateOnALabelTheCloseUpLacksIsNamed) {
    // The extra state is added to the tables before the level is built from them; the pair is a
    // label and its list of steps, empty here.
    remakeWith([](LevelTables& tables) { tables.scripts.hotspots[1].closeup.states.push_back({"a9", {}}); });
    std::vector<std::string> told;
    // Listening has to begin before play starts, as that is when the message is told. Each message
    // is copied into a string, since a string_view does not own its text.
    platform::DiagnosticListener listener(stage_.diagnostics(),
                                          [&told](std::string_view message) { told.emplace_back(message); });
    goToRoom(1);
    open("Clip1/m1");
    tick();
    // The message must begin with the first part and contain the second; the clip name between
    // them is left open.
    const auto named = std::find_if(told.begin(), told.end(), [](const std::string& m) {
        return m.find("a state \"a9\" for ") == 0 && m.find(", which has no such label: its steps never run") !=
                                                          std::string::npos;
    });
    EXPECT_NE(named, told.end()) << "told " << told.size() << " diagnostics, none naming the state a9";
}

// Every button is tapped once under the lock and all three possible effects are checked after each
// tap. The same DownBtn tap works after the wait, so it was the lock that held it back.
TEST_F(Scripts, TheLockSwallowsTapsWhileAnAnimationPlays) {
    goToRoom(1);
    give(1);
    open("Clip1/m1");
    drag(1, "Clip1/m1/m1_1/hitMc");
    for (const char* path : {"DownBtn", "HOME_BTN", "HINT_BTN", "PAN_MC/Up_Arr"}) {
        tap(path);
        EXPECT_EQ(level().openHotspot, 1) << path;
        EXPECT_FALSE(shell_.homeDialogUp) << path;
        EXPECT_FALSE(shell_.hintPending) << path;
    }
    wait(400);
    tap("DownBtn");
    tick();
    EXPECT_EQ(level().openHotspot, 0);
}

// Item 4 moves the close-up from "a1" to "a3" and item 5 from there to "a5". The close and reopen
// in between proves that flag 3 alone brings it back to the halfway state.
TEST_F(Scripts, TwoStepsWaitForTheirTwoDrops) {
    goToRoom(1);
    give(5);
    give(4);
    open("Clip1/m3");
    drag(4, "Clip1/m3/m3_1/hitMc");
    EXPECT_EQ(flag(3), 1);
    wait(400);
    EXPECT_EQ(label("Clip1/m3/m3_1"), "a3");
    EXPECT_FALSE(locked());
    closeUp();
    EXPECT_EQ(label("Clip1/m3/m3_2"), "a2");
    open("Clip1/m3");
    tick();
    EXPECT_EQ(label("Clip1/m3/m3_1"), "a3") << "reopened after the first step it waits for the second";
    drag(5, "Clip1/m3/m3_1/hitMc");
    EXPECT_EQ(flag(4), 1);
    wait(400);
    EXPECT_EQ(label("Clip1/m3/m3_1"), "a5");
    EXPECT_TRUE(at("Clip1/m3/m3_1/obj6_0")->pointerCursor());
}

// The drop plays the close-up, a delay zooms out, and flag 7 then sets off the room clip. By 260
// the close-up is at "a3" but the delay still runs; animation and delay end by about 200 + 120 =
// 320, so at 360 the room is back.
TEST_F(Scripts, AnEffectInTheRoomZoomsOutOnceAndTheRoomClipReactsWithoutReplaying) {
    goToRoom(1);
    give(7);
    open("Clip1/m4");
    drag(7, "Clip1/m4/m4_1/hitMc");
    wait(200 + 60);  // animation, then the 120 ms delay is due
    EXPECT_EQ(label("Clip1/m4/m4_1"), "a3");
    wait(100);
    EXPECT_EQ(level().openHotspot, 0) << "zoomed out by itself";
    EXPECT_EQ(flag(7), 1);
    tick(2);
    EXPECT_EQ(label("Clip1/m20"), "a2") << "the room clip's trigger holds: it plays";
    EXPECT_TRUE(locked());
    wait(300);
    EXPECT_EQ(label("Clip1/m20"), "a3");
    EXPECT_FALSE(locked());
    EXPECT_EQ(flag(8), 1);
    EXPECT_TRUE(at("Clip1/m20/obj8_0")->pointerCursor());
    EXPECT_FALSE(level().finishedHotspots.isSet(2)) << "the room clip cleared hotspot 2's mark";
    EXPECT_TRUE(at("Clip1/m2")->pointerCursor()) << "and armed it again";
    EXPECT_TRUE(level().finishedHotspots.isSet(4));
    right();
    left();
    tick();
    EXPECT_EQ(label("Clip1/m20"), "a3") << "re-entering shows the end without replaying";
    EXPECT_FALSE(locked());
    EXPECT_EQ(label("Clip1/m4/m4_2"), "a2");
}

TEST_F(Scripts, AnEffectAlreadySeenDoesNotZoomOutAgain) {
    goToRoom(1);
    give(7);
    // With flag 7 already up the zoom-out must not come; 800 is well past the roughly 320 it would
    // need.
    level().flags.raise(7);  // seen, while hotspot 4 is still armed
    open("Clip1/m4");
    drag(7, "Clip1/m4/m4_1/hitMc");
    wait(800);
    EXPECT_EQ(level().openHotspot, 4);
    EXPECT_EQ(label("Clip1/m4/m4_1"), "a3");
}

TEST_F(Scripts, AZoomOutDelayAfterItsCloseupWentDoesNothing) {
    goToRoom(1);
    give(7);
    open("Clip1/m4");
    drag(7, "Clip1/m4/m4_1/hitMc");
    // At 210 the animation is over but the 120 delay is not, which is the only stretch in which
    // the player can leave first.
    wait(210);
    ASSERT_EQ(label("Clip1/m4/m4_1"), "a3");
    // The lock is lifted by hand, otherwise closeUp()'s tap on the down button would be swallowed.
    level().unlockInput();
    closeUp();  // the player is quicker than the delay
    wait(200);
    EXPECT_EQ(flag(7), 0) << "the delay found its close-up gone";
}

TEST_F(Scripts, ClickToAdvancePlaysOnThePressOfItsClickArea) {
    goToRoom(1);
    // Hotspot 2 starts out finished and ignores taps. Lowering its mark is not enough: leaving and
    // re-entering the room runs the entry that arms it.
    level().finishedHotspots.lower(2);
    right();
    left();
    open("Clip1/m2");
    EXPECT_TRUE(at("Clip1/m2/m2_1/clickmc")->pointerCursor());
    tap("Clip1/m2/m2_1/clickmc");
    EXPECT_EQ(flag(2), 1);
    EXPECT_TRUE(locked());
    wait(400);
    EXPECT_EQ(label("Clip1/m2/m2_1"), "a3");
    take("Clip1/m2/m2_1/obj3_0");
    closeUp();
    EXPECT_EQ(label("Clip1/m2/m2_2"), "a3") << "the three-picture variant: second condition";
}

// Reaching "a3" does not count as seeing the clue; flag 10 rises only with the click that shows
// "a4".
TEST_F(Scripts, RevealByClickShowsTheClueAndCountsItSeen) {
    goToRoom(2);
    give(6);
    open("Clip2/m5");
    drag(6, "Clip2/m5/m5_1/hitMc");
    wait(400);
    EXPECT_EQ(label("Clip2/m5/m5_1"), "a3");
    EXPECT_EQ(flag(10), 0);
    tap("Clip2/m5/m5_1/clickmc");
    EXPECT_EQ(label("Clip2/m5/m5_1"), "a4");
    EXPECT_EQ(flag(10), 1);
}

TEST_F(Scripts, OfferAtOnceArmsItsObjectsAndHidesTakenOnes) {
    goToRoom(3);
    open("Clip3/m10");
    for (const char* obj : {"obj14_0", "obj13_1", "obj13_2", "obj18_1", "obj18_2"})
        EXPECT_TRUE(at(std::string("Clip3/m10/m10_1/") + obj)->pointerCursor()) << obj;
    take("Clip3/m10/m10_1/obj14_0");
    closeUp();
    EXPECT_EQ(label("Clip3/m10/m10_2"), "a2") << "the picture chosen by an item's taken flag";
    open("Clip3/m10");
    tick();
    // A taken object is hidden when the close-up is set up again, so the check comes after a close
    // and reopen.
    EXPECT_FALSE(at("Clip3/m10/m10_1/obj14_0")->visible());
}

TEST_F(Scripts, PlaysOnATriggerWaitsAndThenPlaysByItself) {
    goToRoom(2);
    open("Clip2/m8");
    tick();
    EXPECT_EQ(label("Clip2/m8/m8_1"), "a1");
    EXPECT_FALSE(locked());
    closeUp();
    // The trigger is raised while the close-up is shut, so it is the reopening that finds it and
    // starts the animation. Flag 13 is up as soon as play begins, before the end state.
    level().flags.raise(11);
    open("Clip2/m8");
    tick();
    EXPECT_EQ(label("Clip2/m8/m8_1"), "a2");
    EXPECT_TRUE(locked());
    EXPECT_EQ(flag(13), 1);
    wait(300);
    EXPECT_EQ(label("Clip2/m8/m8_1"), "a3");
    EXPECT_TRUE(at("Clip2/m8/m8_1/obj11_0")->pointerCursor());
}

// The first press of the down button only takes the panel from "a2" back to "a1" and leaves
// hotspot 6 open; the second, with no sub-view left, closes it.
TEST_F(Scripts, APuzzlePanelsDownButtonReturnsToItsFirstStateThenCloses) {
    goToRoom(2);
    open("Clip2/m6");
    tick();
    tap("Clip2/m6/m6_1/clickmc");
    EXPECT_EQ(label("Clip2/m6/m6_1"), "a2");
    EXPECT_EQ(level().rooms().subView(), at("Clip2/m6/m6_1"));
    closeUp();
    EXPECT_EQ(level().openHotspot, 6);
    EXPECT_EQ(label("Clip2/m6/m6_1"), "a1");
    EXPECT_TRUE(at("Clip2/m6/m6_1/clickmc")->pointerCursor()) << "its click area is armed again";
    closeUp();
    EXPECT_EQ(level().openHotspot, 0);
}

TEST_F(Scripts, AScriptCanRefreshItsWholeRoomOnceAndSayWhatItDidThroughAHook) {
    auto tables = testlevel::TestLevel::tables();
    // Hotspot 1's end state refreshes room 1 once, guarded by flag 33, and reports it through a hook.
    auto& end = tables.scripts.hotspots[1].closeup.states[2].second;
    // The steps run only while flag 33 is clear, and setting it comes first, so when the refresh
    // sets up the end state again the guard already holds.
    end.push_back(script::when(script::isClear(33), {script::setFlag(33), script::refreshRoom(), script::hook("told")}));
    int told = 0;
    tables.scripts.hooks["told"] = [&told](Level&, const ClipRef&) { ++told; };
    // A level of its own is needed to pass in the changed tables. It answers to the same class
    // name as the test level, and construct() runs as a second step once the object exists.
    struct Refreshing : Level {
        Refreshing(LevelTables t, ClipRef r, const platform::Services& s) : Level(std::move(t), std::move(r), s) {}
        std::string className() const override { return "TestLevel"; }
        void start(ShellLink& shell) { construct(&shell); }
    };
    level_.reset();
    auto level = std::make_shared<Refreshing>(std::move(tables), root(), services_);
    level->start(shell_);
    level_ = level;
    tick();
    play();
    give(1);
    open("Clip1/m1");
    // Raised while the close-up is open, flag 3 changes nothing in the room until its set-ups run
    // again, so "a2" on hotspot 3's picture proves the refresh.
    level_->flags.raise(3);  // a change the refresh shows in the room picture of hotspot 3
    drag(1, "Clip1/m1/m1_1/hitMc");
    wait(400);
    EXPECT_EQ(flag(33), 1);
    EXPECT_EQ(told, 1);
    tick();
    EXPECT_EQ(label("Clip1/m3/m3_2"), "a2") << "the room's set-ups ran again";
    open("Clip1/m1");  // still open: reopening the end state does not refresh again
    tick();
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace latchkey::engine::testing
