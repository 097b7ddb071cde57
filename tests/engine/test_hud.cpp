// The HUD on the test level: score and countdown with the counting condition, the home and hint
// dialogs, the connectivity watch and the result page with Again and Next level.
#include <functional>

#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

// Plays the test level through taps, simulated time and a switchable network, and reads the
// outcome from text fields, clip labels and the flags in shell_. Those flags are shared between
// the level and the tests: the level sets them as dialogs open or the connection drops, and the
// counting stands still while one of them forbids it. While it runs, each second adds 7 to the
// score and takes 1 from the countdown. Leaving the level or going on to the next one makes level_
// null, after which the tests ask only the shell, the stores, the sounds and the main clip.
class Hud : public LevelWorld {
protected:
    std::string text(const std::string& path) const { return at(path)->text(); }
    // The text the level has named to the stage as the field's next one.
    std::string namedNext(const std::string& path) const {
        // Matches by clip, not by path, so the field must be the very one the stage was given.
        for (const auto& next : stage_.nextTexts())
            if (next.field == at(path)) return next.text;
        // This can never equal a number on show, so a field with no text named ahead fails the
        // comparison.
        return "(none)";
    }
};

TEST_F(Hud, ScoreAndCountdownCountEachSecondButAreNotWrittenAtTheStart) {
    play();
    EXPECT_EQ(text("Scoretxt"), "0");
    EXPECT_EQ(text("TimeTxt"), "480");
    wait(1000);
    EXPECT_EQ(level().score, 7);
    EXPECT_EQ(text("Scoretxt"), "7");
    EXPECT_EQ(text("TimeTxt"), "479");
    wait(2000);
    EXPECT_EQ(text("Scoretxt"), "21");
    EXPECT_EQ(text("TimeTxt"), "477");
}

struct StillCase {
    const char* name;
    std::function<void(RecordedFlags&)> set;
};

TEST_F(Hud, ScoreAndCountdownStandStillUnderEachConditionOfTheCountingRule) {
    const StillCase cases[] = {
        {"home dialog open", [](RecordedFlags& f) { f.homeDialogUp = true; }},
        {"hint asked for", [](RecordedFlags& f) { f.hintPending = true; }},
        {"app out of focus", [](RecordedFlags& f) { f.appInBackground = true; }},
        {"no connection", [](RecordedFlags& f) { f.pausedOffline = true; }},
        {"play not started", [](RecordedFlags& f) { f.levelInPlay = false; }},
    };
    play();
    for (const StillCase& c : cases) {
        const int score = level().score;
        const int time = level().secondsLeft;
        // One flag is set at a time, which proves that each condition is enough by itself.
        c.set(shell_);
        // Had the counting gone on, these three seconds would have added 21 to the score.
        wait(3000);
        EXPECT_EQ(level().score, score) << c.name;
        EXPECT_EQ(level().secondsLeft, time) << c.name;
        // The cast assigns just the RecordedFlags part of shell_ and leaves the rest of the object
        // as it is. levelInPlay then has to be set again by hand, or the next second would not
        // count.
        static_cast<RecordedFlags&>(shell_) = RecordedFlags{};
        shell_.levelInPlay = true;
        wait(1000);
        // Exactly one step of 7: the seconds spent standing still are not made up afterwards.
        EXPECT_EQ(level().score, score + 7) << "counting again after: " << c.name;
    }
}

TEST_F(Hud, TheCountdownPassesFromOneTo480) {
    play();
    // Starting near the end reaches the turn in two seconds: 2 becomes 1, then 1 becomes 480, so 0
    // is never shown.
    level().secondsLeft = 2;
    wait(1000);
    EXPECT_EQ(text("TimeTxt"), "1");
    wait(1000);
    EXPECT_EQ(text("TimeTxt"), "480");
    wait(1000);
    EXPECT_EQ(text("TimeTxt"), "479");
}

// What the renderer makes ahead is what the next second shows, the countdown's turn included.
TEST_F(Hud, TheScoreAndTheClockNameTheirNextTextsAhead) {
    play();
    level().secondsLeft = 3;
    // From 3 this second leads to 2, and the four passes below then expect 1, 480, 479 and 478,
    // which takes the comparison across the turn.
    wait(1000);
    for (int second = 0; second < 4; ++second) {
        // Read before the wait, since the coming second names new texts in their place.
        const std::string score = namedNext("Scoretxt"), time = namedNext("TimeTxt");
        wait(1000);
        EXPECT_EQ(text("Scoretxt"), score) << second;
        EXPECT_EQ(text("TimeTxt"), time) << second;
    }
}

TEST_F(Hud, TheHomeDialogPausesAndNoResumes) {
    play();
    tap("HOME_BTN");
    EXPECT_TRUE(shell_.homeDialogUp);
    EXPECT_TRUE(shown("HomeMc"));
    wait(2000);
    EXPECT_EQ(level().score, 0);
    tap("HomeMc/hmeNoBtn");
    EXPECT_FALSE(shell_.homeDialogUp);
    EXPECT_FALSE(shown("HomeMc"));
    wait(1000);
    EXPECT_EQ(level().score, 7);
}

TEST_F(Hud, LeavingByTheHomeDialogSavesAndDropsTheLevel) {
    play();
    take("Clip1/obj1_0");
    tap("HOME_BTN");
    // Counted after the dialog is open, so that a sound from HOME_BTN itself cannot blur the
    // single one expected from hmeYesBtn.
    const int sounds = sound_.startedCount("Button");
    tap("HomeMc/hmeYesBtn");
    EXPECT_EQ(sound_.startedCount("Button"), sounds + 1);
    // From here on level() has nothing to refer to; the checks below use the recorders and main_.
    EXPECT_EQ(level_, nullptr);
    EXPECT_TRUE(stores_.holdsData("torvi1"));
    EXPECT_FALSE(shell_.homeDialogUp);
    EXPECT_FALSE(shell_.levelInPlay);
    EXPECT_EQ(main_->currentLabel(), "a4");
    wait(3000);  // the dropped level's timers are gone with it
}

TEST_F(Hud, TheHintDialogAsksTheShellForAHint) {
    play();
    tap("HINT_BTN");
    EXPECT_TRUE(shell_.hintPending);
    EXPECT_TRUE(shown("watch_vid"));
    tap("watch_vid/vid_Btn");
    EXPECT_EQ(shell_.hintChecks, 1);
    EXPECT_FALSE(shown("watch_vid"));
    EXPECT_TRUE(shell_.hintPending) << "the hint code clears it";
    // Plays the part of the hint code. The yes button leaves hintPending set, while the no button,
    // tried next, clears it itself and adds no hint check.
    shell_.hintPending = false;
    tap("HINT_BTN");
    tap("watch_vid/vidNo_Btn");
    EXPECT_FALSE(shell_.hintPending);
    EXPECT_EQ(shell_.hintChecks, 1);
}

TEST_F(Hud, ALostConnectionPausesAtOnceAndShowsTheDialogASecondLater) {
    play();
    network_.setAllActive(false);
    EXPECT_TRUE(shell_.pausedOffline);
    // The checks at 900 and 1050 ms close in on the one-second delay from both sides, whereas the
    // pause flag is already set before any time passes.
    wait(900);
    EXPECT_FALSE(shown("popUp"));
    wait(150);
    EXPECT_TRUE(shown("popUp"));
    const int score = level().score;
    wait(2000);
    EXPECT_EQ(level().score, score);
    network_.setAllActive(true);
    EXPECT_FALSE(shown("popUp"));
    EXPECT_FALSE(shell_.pausedOffline);
    EXPECT_EQ(shell_.bannersRenewed, 1);
}

TEST_F(Hud, ANetworkBackWithinTheSecondBringsNoDialog) {
    play();
    network_.setAllActive(false);
    wait(500);
    network_.setAllActive(true);
    EXPECT_FALSE(shell_.pausedOffline);
    // 1100 ms have now gone by since the loss, so the delayed step has had its turn and found the
    // network back.
    wait(600);
    EXPECT_FALSE(shown("popUp")) << "the delayed step shows the dialog only while the network is down";
    right();
    EXPECT_FALSE(shown("popUp"));
}

TEST_F(Hud, TheStartPageNeverPausesForTheNetwork) {
    network_.setAllActive(false);
    wait(1500);
    EXPECT_FALSE(shell_.pausedOffline);
    // The network does not change here: entering the room looks at the state it finds, so a loss
    // that happened on the start page still pauses play.
    play();
    EXPECT_TRUE(shell_.pausedOffline) << "the first room with no network pauses";
    wait(1100);
    EXPECT_TRUE(shown("popUp"));
}

TEST_F(Hud, OkOnTheNoConnectionDialogSavesAndExits) {
    play();
    network_.setAllActive(false);
    wait(1100);
    tap("popUp/okBtn");
    // The exit is just recorded, so the test runs on and can still look into the stores.
    EXPECT_TRUE(app_.exited());
    EXPECT_TRUE(stores_.holdsData("torvi1"));
}

TEST_F(Hud, TheResultPageShowsTheScoreAndClearsTheSlot) {
    play();
    wait(3000);
    // Puts data into the slot first; without it the later check that the slot is empty would prove
    // nothing.
    level().save();
    level().hud().endPlay();
    level().hud().showResultPage();
    EXPECT_EQ(root()->currentLabel(), "FinalPage");
    EXPECT_EQ(text("total_txt"), "21");
    EXPECT_FALSE(stores_.holdsData("torvi1"));
    EXPECT_TRUE(shell_.levelEnded);
    EXPECT_TRUE(main_->child("nMc")->visible());
    EXPECT_FALSE(shell_.levelInPlay);
    wait(3000);
    EXPECT_EQ(level().score, 21) << "the score stands still after the end of play";
    level().hud().showResultPage();  // again: the same settings
    EXPECT_EQ(root()->currentLabel(), "FinalPage");
}

TEST_F(Hud, AgainReturnsToTheStartPageWithoutLoad) {
    play();
    level().hud().endPlay();
    level().hud().showResultPage();
    // Again must leave this count as it is, unlike the home dialog's yes button, which adds one.
    const int sounds = sound_.startedCount("Button");
    tap("again_btn");
    tick();
    EXPECT_EQ(sound_.startedCount("Button"), sounds);
    EXPECT_EQ(root()->currentLabel(), "PLAYPAGE");
    EXPECT_EQ(at("LOADBTN")->currentFrame(), 1);
    EXPECT_EQ(level().score, 0);
    play();
    EXPECT_EQ(root()->currentLabel(), "a1");
}

TEST_F(Hud, NextLevelDropsTheLevelAndAsksForTheNext) {
    play();
    level().hud().endPlay();
    level().hud().showResultPage();
    tap("NextLevel");
    EXPECT_EQ(level_, nullptr);
    EXPECT_EQ(shell_.levelNexts, 1);
    EXPECT_FALSE(stores_.holdsData("torvi1"));
}

TEST_F(Hud, AfterTheEndOfPlayPanelItemsDoNothing) {
    play();
    give(1);
    level().hud().endPlay();
    // A bare press with no release, so that carrying() is asked while an item would still be held.
    stage_.pointerDown(visiblePart(icon(1))->centre());
    EXPECT_FALSE(level().drag().carrying());
}

}  // namespace
}  // namespace latchkey::engine::testing
