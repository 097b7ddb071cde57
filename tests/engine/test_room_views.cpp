// A level that draws a hotspot's state in the room on the hotspot clip m<k> itself: the done look
// "a3", a half-done look "a4", and a room sequel that plays once from the done look and is latched by
// its flag across a save and Load; and the steps such levels use (a glow on a piece, the result page).
#include <functional>

#include "engine/sheet/script_variants.h"
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

using namespace script;

constexpr int kSequelSeen = 33;  // a flag the test level leaves free

class RoomViews : public LevelWorld {
protected:
    // The test level with hotspots 1, 3 and 4 drawn on themselves: 1 (drop, flag 1) done once its flag is
    // set; 3 (two steps, flags 3 and 4) half done after the first; 4 (its effect zooms out, flag 7) plays a
    // sequel once the effect has been seen.
    void SetUp() override { remake(); }
    void remake() {
        remakeWith([](LevelTables& t) {
            auto& h = t.scripts.hotspots;
            h[1].closed = {};
            h[1].room = doneLook(isSet(1));
            h[3].closed = {};
            h[3].room = doneLook(isSet(4), {}, {}, {isSet(3)});
            h[4].closed = {};
            h[4].room = roomSequel(isSet(5), isSet(7), kSequelSeen);
            // The chest of room 1 reacts to the same flag and re-arms the room when it is open, which
            // stops every hotspot clip: left out, so that the sequel is seen on its own.
            t.scripts.roomClips.erase(20);
        });
    }
    // Saves, makes the same level afresh and loads the slot.
    void saveAndLoad() {
        level().save();
        remake();
        tap("LOADBTN");
        tick(2);
    }
    void dropOn(int item, const std::string& hotspot) {
        give(item);
        open(hotspot);
        tick();
        drag(item, hotspot + "/" + hotspot.substr(hotspot.rfind('/') + 1) + "_1/hitMc");
        wait(400);
    }
};

TEST_F(RoomViews, TheDoneLookFollowsTheStateFlagAndStillOpens) {
    play();
    tick();
    EXPECT_EQ(label("Clip1/m1"), "a1");
    dropOn(1, "Clip1/m1");
    closeUp();
    tick();
    EXPECT_EQ(label("Clip1/m1"), "a3") << "the room shows the hotspot done";
    open("Clip1/m1");
    tick();
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a3") << "a done look not yet finished opens on its end state";
}

TEST_F(RoomViews, AHalfDoneLookShowsBetweenTheTwoSteps) {
    play();
    dropOn(4, "Clip1/m3");
    closeUp();
    tick();
    EXPECT_EQ(label("Clip1/m3"), "a4");
    give(5);
    open("Clip1/m3");
    tick();
    drag(5, "Clip1/m3/m3_1/hitMc");
    wait(400);
    closeUp();
    tick();
    EXPECT_EQ(label("Clip1/m3"), "a3");
}

TEST_F(RoomViews, ARoomSequelPlaysOnceAfterTheZoomOutAndStaysLatchedAcrossLoad) {
    play();
    dropOn(7, "Clip1/m4");
    wait(200);  // the effect's own zoom-out
    tick();
    EXPECT_EQ(level().openHotspot, 0);
    EXPECT_TRUE(locked()) << "the sequel plays under the lock";
    EXPECT_EQ(label("Clip1/m4"), "a3");
    wait(1000);
    EXPECT_EQ(flag(kSequelSeen), 1);
    EXPECT_EQ(label("Clip1/m4"), "a5");
    EXPECT_FALSE(locked());
    saveAndLoad();
    EXPECT_EQ(label("Clip1/m4"), "a5") << "seen: the room shows its end at once";
    EXPECT_FALSE(locked());
    right();
    left();
    tick();
    EXPECT_EQ(label("Clip1/m4"), "a5") << "and never plays it again";
}

TEST_F(RoomViews, ASequelCutShortBeforeItsEndPlaysAgainAtTheNextRoomEntry) {
    play();
    dropOn(7, "Clip1/m4");
    wait(200);
    tick(3);
    ASSERT_EQ(flag(kSequelSeen), 0);
    saveAndLoad();
    EXPECT_TRUE(locked());
    wait(1000);
    EXPECT_EQ(flag(kSequelSeen), 1);
    EXPECT_EQ(label("Clip1/m4"), "a5");
}

class SceneSteps : public LevelWorld {};

TEST_F(SceneSteps, AGlowStepHighlightsAPieceWithTheLevelsFirstOrSecondGlow) {
    remakeWith([](LevelTables& t) {
        t.glow2.color = {255, 0, 0, 255};
        t.scripts.hotspots[1].closed = {glowOn("../m1_2")};
        t.scripts.hotspots[2].closed = {glowOn("../m2_2", 2)};
    });
    play();
    tick();
    ASSERT_TRUE(at("Clip1/m1/m1_2")->glow().has_value());
    EXPECT_EQ(*at("Clip1/m1/m1_2")->glow(), level().tables().glow);
    ASSERT_TRUE(at("Clip1/m2/m2_2")->glow().has_value());
    EXPECT_EQ(*at("Clip1/m2/m2_2")->glow(), level().tables().glow2);
}

TEST_F(SceneSteps, TheResultPageStepEndsPlayAndShowsTheResult) {
    remakeWith([](LevelTables& t) { t.scripts.hotspots[1].closeup = {{{"a1", {stop(), unlock(), resultPage()}}}}; });
    play();
    open("Clip1/m1");
    tick();
    EXPECT_EQ(root()->currentLabel(), "FinalPage");
    EXPECT_FALSE(shell_.levelInPlay) << "play has stopped";
}

}  // namespace
}  // namespace latchkey::engine::testing
