// Rooms, arrows and hotspots on the test level, through taps: the arrows of each room, opening a
// close-up in front of the room and closing it, finished hotspots, and Load reopening a close-up.
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

class Rooms : public LevelWorld {};

TEST_F(Rooms, PlayShowsTheFirstRoomWithOnlyTheRightArrow) {
    play();
    EXPECT_EQ(root()->currentLabel(), "a1");
    EXPECT_EQ(level().roomFrame, 2);
    EXPECT_TRUE(shown("RightBtn"));
    EXPECT_FALSE(shown("LeftBtn"));
    EXPECT_FALSE(shown("UpBtn"));
    EXPECT_FALSE(shown("DownBtn"));
}

TEST_F(Rooms, ArrowsLeadThroughTheRoomsAndShowWhatEachRoomAllows) {
    play();
    struct Step {
        bool rightward;
        const char* room;
        bool right, left;
    };
    const Step steps[] = {{true, "a2", true, true}, {true, "a3", false, true}, {false, "a2", true, true},
                          {false, "a1", true, false}};
    for (const Step& s : steps) {
        s.rightward ? right() : left();
        EXPECT_EQ(root()->currentLabel(), s.room);
        EXPECT_EQ(shown("RightBtn"), s.right) << "right arrow in room " << s.room;
        EXPECT_EQ(shown("LeftBtn"), s.left) << "left arrow in room " << s.room;
    }
}

TEST_F(Rooms, ACloseupOpensInFrontAndClosesBackToItsStackingPlace) {
    play();
    const int before = at("Clip1")->childIndex(at("Clip1/m1"));
    open("Clip1/m1");
    EXPECT_EQ(level().openHotspot, 1);
    EXPECT_EQ(level().openHotspotDepth, before);
    EXPECT_EQ(at("Clip1")->childIndex(at("Clip1/m1")), at("Clip1")->numChildren() - 1);
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a1");
    EXPECT_TRUE(shown("DownBtn"));
    EXPECT_FALSE(shown("RightBtn"));
    closeUp();
    EXPECT_EQ(level().openHotspot, 0);
    EXPECT_EQ(at("Clip1")->childIndex(at("Clip1/m1")), before);
    EXPECT_EQ(label("Clip1/m1"), "a1");
    EXPECT_TRUE(shown("RightBtn"));
    EXPECT_FALSE(shown("DownBtn"));
    // The room's entry ran again: the hotspot can be opened again.
    open("Clip1/m1");
    EXPECT_EQ(level().openHotspot, 1);
}

TEST_F(Rooms, AFinishedHotspotIgnoresTaps) {
    play();
    EXPECT_FALSE(at("Clip1/m2")->pointerCursor());
    tap("Clip1/m2");
    tick();
    EXPECT_EQ(level().openHotspot, 0);
    EXPECT_EQ(label("Clip1/m2"), "a1");
}

TEST_F(Rooms, AHotspotFinishedWhileOpenStaysUsableUntilTheZoomOut) {
    play();
    open("Clip1/m1");
    level().piecesTaken.at(2).raise(1);  // hotspot 1's condition now holds
    tap("Clip1/m1/m1_1/hitMc");        // taps inside go on
    EXPECT_EQ(level().openHotspot, 1);
    closeUp();
    EXPECT_TRUE(level().finishedHotspots.isSet(1));
    tap("Clip1/m1");
    tick();
    EXPECT_EQ(level().openHotspot, 0);
}

TEST_F(Rooms, ComingBackToARoomShowsTheRoomView) {
    play();
    right();
    open("Clip2/m5");
    EXPECT_EQ(level().openHotspot, 5);
    closeUp();
    left();
    right();
    EXPECT_EQ(level().openHotspot, 0);
    EXPECT_EQ(label("Clip2/m5"), "a1");
}

TEST_F(Rooms, LoadReopensTheCloseupThatWasOpenWhenSaved) {
    play();
    right();
    open("Clip2/m6");
    const int savedIndex = level().openHotspotDepth;
    saveAndComeBack();
    EXPECT_EQ(at("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    tick(2);
    EXPECT_EQ(root()->currentLabel(), "a2");
    EXPECT_EQ(level().openHotspot, 6);
    EXPECT_EQ(level().openHotspotDepth, savedIndex);
    EXPECT_EQ(label("Clip2/m6"), "a2");
    EXPECT_EQ(label("Clip2/m6/m6_1"), "a1");
    EXPECT_TRUE(shown("DownBtn"));
    EXPECT_FALSE(shown("LeftBtn"));
    closeUp();
    EXPECT_EQ(at("Clip2")->childIndex(at("Clip2/m6")), savedIndex);
    EXPECT_TRUE(at("Clip2/m5")->pointerCursor()) << "the room's other hotspots are armed at the zoom-out";
}

TEST_F(Rooms, ANewLevelObjectOnTheSameRootTakesOverItsButtons) {
    // The old object's handlers stay on the start page's buttons; the new one's must not be mistaken
    // for them.
    for (int round = 0; round < 3; ++round) {
        level_.reset();
        level_ = Level::create<testlevel::TestLevel>(root(), services_, &shell_);
        tick();
    }
    play();
    EXPECT_EQ(root()->currentLabel(), "a1");
    EXPECT_TRUE(level().started);
}

}  // namespace
}  // namespace latchkey::engine::testing
