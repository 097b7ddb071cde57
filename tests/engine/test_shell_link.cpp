// The level reaches its shell only through the link its factory gave it: what the player does on the
// level arrives at the shell as intents, in order; and a level made with no link plays on a
// standalone one.
#include <functional>

#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

class Intents : public LevelWorld {
protected:
    // The intents told during `journey`, from a played level.
    std::vector<std::string> toldDuring(const std::function<void()>& journey) {
        shell_.intents.clear();
        journey();
        return shell_.intents;
    }
};

struct IntentCase {
    const char* name;
    std::function<void()> journey;  // from a level in play
    std::vector<std::string> told;
};

TEST_F(Intents, EachJourneyOnTheLevelTellsTheShellWhatHappenedInOrder) {
    const IntentCase cases[] = {
        {"home, then no",
         [this] {
             tap("HOME_BTN");
             tap("HomeMc/hmeNoBtn");
         },
         {"homeOpened", "homeClosed"}},
        {"hint, then no",
         [this] {
             tap("HINT_BTN");
             tap("watch_vid/vidNo_Btn");
         },
         {"hintOpened", "hintDeclined"}},
        {"hint, then the video",
         [this] {
             tap("HINT_BTN");
             tap("watch_vid/vid_Btn");
         },
         {"hintOpened", "hintRequested"}},
        {"the network lost and back",
         [this] {
             network_.setAllActive(false);
             network_.setAllActive(true);
         },
         {"connectionChanged no", "connectionChanged yes"}},
        // Going to the result page's frame runs its action, which shows the page once more.
        {"the result page, then the next level",
         [this] {
             level().hud().endPlay();
             level().hud().showResultPage();
             tap("NextLevel");
         },
         {"playStopped", "resultShown", "resultShown", "levelReset", "nextLevelChosen 1"}},
        {"home, then yes",
         [this] {
             tap("HOME_BTN");
             tap("HomeMc/hmeYesBtn");
         },
         {"homeOpened", "homeConfirmed 1"}},
    };
    for (const IntentCase& c : cases) {
        play();
        EXPECT_EQ(toldDuring(c.journey), c.told) << c.name;
        // Back to a fresh level object on its start page for the next case.
        level_.reset();
        root()->gotoAndStop("PLAYPAGE");
        level_ = Level::create<testlevel::TestLevel>(root(), services_, &shell_);
        tick();
    }
}

// The first room's entry and the HUD each check the network.
TEST_F(Intents, PlayResetsMarksAFreshStartAndStartsPlayLoadOnlyStartsPlay) {
    const std::vector<std::string> fresh = {"levelReset", "freshPlayChosen", "connectionChanged yes", "playStarted",
                                            "connectionChanged yes"};
    EXPECT_EQ(toldDuring([this] { play(); }), fresh);
    take("Clip1/obj1_0");
    saveAndComeBack();
    const std::vector<std::string> loaded = {"connectionChanged yes", "playStarted", "connectionChanged yes"};
    EXPECT_EQ(toldDuring([this] {
                  tap("LOADBTN");
                  tick();
              }),
              loaded);
}

class Standalone : public LevelWorld {
protected:
    Standalone() {
        level_.reset();
        root()->gotoAndStop("PLAYPAGE");
        level_ = Level::create<testlevel::TestLevel>(root(), services_, nullptr);
        tick();
        shell_.intents.clear();
    }
};

TEST_F(Standalone, ALevelMadeWithoutAShellPlaysCountsAndPausesOnItsOwnLink) {
    play();
    EXPECT_EQ(root()->currentLabel(), "a1");
    wait(1000);
    EXPECT_EQ(level().score, 7) << "play counts once started";
    tap("HOME_BTN");
    wait(2000);
    EXPECT_EQ(level().score, 7) << "the home dialog stops the count";
    tap("HomeMc/hmeNoBtn");
    network_.setAllActive(false);
    wait(2000);
    EXPECT_EQ(level().score, 7) << "no network stops the count";
    network_.setAllActive(true);
    wait(1000);
    EXPECT_EQ(level().score, 14);
    take("Clip1/obj1_0");
    EXPECT_TRUE(shell_.intents.empty()) << "the world's shell hears nothing from a level not linked to it";
    tap("HOME_BTN");
    tap("HomeMc/hmeYesBtn");
    EXPECT_TRUE(stores_.holdsData("torvi1")) << "home saves; with no shell, nothing drops the level";
    ASSERT_NE(level_, nullptr);
}

}  // namespace
}  // namespace latchkey::engine::testing
