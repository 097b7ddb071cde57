// The inventory panel on the test level: picking up single items and pieces, the panel order, the
// scroll bounds and the panel's viewing area.
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

// Checks the panel through clip positions and through the item order that panel() reports. Items
// enter at place 0 and push the earlier ones down, and the marker clips nn0, nn1 and so on give
// the spot where the icon at each place must stand. Moves take simulated time, so the tests look
// at state at once for what a press changes directly, and again after a wait of about 550 ms for
// where things come to rest. Scrolling and the first piece's flight lock input meanwhile; a single
// item's flight does not.
class Panel : public LevelWorld {
protected:
    platform::Point placeOf(int place) const {
        const ClipRef marker = at("PAN_MC/CONT_MC/nn" + std::to_string(place));
        return {marker->x(), marker->y()};
    }
    void expectAtPlace(int item, int place) const {
        const platform::Point p = placeOf(place);
        EXPECT_EQ(icon(item)->x(), p.x) << "item " << item << " expected at place " << place;
        EXPECT_EQ(icon(item)->y(), p.y) << "item " << item << " expected at place " << place;
    }
};

TEST_F(Panel, ATakenItemFliesToThePanelAndTakesTheFirstPlace) {
    play();
    tap("Clip1/obj1_0");
    // The taken mark, the hidden room object and the panel order all change with the press, before
    // the picture has flown, so they are checked ahead of any wait.
    EXPECT_EQ(taken(1), 1);
    EXPECT_FALSE(at("Clip1/obj1_0")->visible());
    EXPECT_EQ(panel(), std::vector<int>{1});
    EXPECT_FALSE(locked()) << "a single item's flight leaves input on";
    wait(250);
    const ClipRef called = at("called");
    EXPECT_EQ(called->currentFrame(), 1);
    EXPECT_LT(called->x(), 1000) << "the picture is still on its way";
    wait(300);
    // The flying picture rests at (1000, 800), which is why an x below 1000 above means it is
    // still under way.
    EXPECT_EQ(called->x(), 1000);
    EXPECT_EQ(called->y(), 800);
    expectAtPlace(1, 0);
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md1"));
}

TEST_F(Panel, ANewPickUpPushesTheOthersDownAndARemovalMovesThemUp) {
    play();
    take("Clip1/obj1_0");
    take("Clip1/obj4_0");
    take("Clip1/obj7_0");
    EXPECT_EQ(panel(), (std::vector<int>{7, 4, 1}));
    expectAtPlace(7, 0);
    expectAtPlace(4, 1);
    expectAtPlace(1, 2);
    // Item 1 moves from place 2 to place 1 to close the gap, while item 7 keeps place 0.
    level().panel().useUp(4);
    EXPECT_EQ(panel(), (std::vector<int>{7, 1}));
    expectAtPlace(1, 1);
    EXPECT_EQ(icon(4)->x(), valuesOf(icon(4)).dx) << "a used-up icon goes home";
    EXPECT_FALSE(shown("PAN_MC/CONT_MC/md4")) << "its home lies outside the viewing area";
    level().panel().useUp(4);  // not in the panel: nothing happens
    EXPECT_EQ(panel(), (std::vector<int>{7, 1}));
}

TEST_F(Panel, ScrollingStopsAtBothEndsAndLocksInputWhileItMoves) {
    play();
    const ClipRef content = at("PAN_MC/CONT_MC");
    tap("PAN_MC/Down_Arr");
    EXPECT_FALSE(locked()) << "at offset 0 the down arrow does nothing";
    EXPECT_EQ(content->y(), 0);
    // A page is 399 high and the eighth ends at -3192, the lower bound.
    for (int page = 1; page <= 8; ++page) {
        tap("PAN_MC/Up_Arr");
        EXPECT_TRUE(locked());
        // If this press got through, the first pass would not end at exactly -399.
        tap("PAN_MC/Up_Arr");  // swallowed by the lock
        wait(550);
        EXPECT_FALSE(locked());
        EXPECT_EQ(content->y(), -399.0 * page) << "after " << page << " pages";
    }
    tap("PAN_MC/Up_Arr");
    EXPECT_FALSE(locked()) << "at the lower bound the up arrow does nothing";
    EXPECT_EQ(content->y(), -3192);
    tap("PAN_MC/Down_Arr");
    wait(550);
    EXPECT_EQ(content->y(), -3192 + 399);
}

TEST_F(Panel, ThePickUpScrollsThePanelBackToItsFirstPage) {
    play();
    level().panel().content()->setY(0);
    tap("PAN_MC/Up_Arr");
    wait(600);
    EXPECT_EQ(level().panel().content()->y(), -399);
    take("Clip1/obj1_0");
    EXPECT_EQ(level().panel().content()->y(), 0);
}

TEST_F(Panel, AnIconOutsideTheViewingAreaIsNeitherSeenNorPressed) {
    play();
    take("Clip1/obj1_0");
    // Moves the content by one page directly, without the arrow and its lock.
    level().panel().content()->setY(-399);
    EXPECT_FALSE(shown("PAN_MC/CONT_MC/md1"));
    // Takes the point from the icon itself, so the press lands where it really stands and fails
    // because of the viewing area, not a wrong position.
    const platform::Point p = icon(1)->localToStage({30, 30});
    tapAt(p.x, p.y);
    EXPECT_FALSE(level().drag().carrying());
    // The icon's own visible flag stays on; it is the viewing area that keeps it from being shown.
    EXPECT_TRUE(icon(1)->visible());
}

TEST_F(Panel, TheFirstPieceFliesAndCountsOneAFurtherPieceOnlyCounts) {
    play();
    right();
    right();
    open("Clip3/m10");
    tap("Clip3/m10/m10_1/obj13_1");
    EXPECT_TRUE(locked()) << "the first piece's flight locks input";
    EXPECT_EQ(level().piecesHeld, 1);
    EXPECT_EQ(icon(13)->child("stxt")->text(), "1");
    wait(600);
    EXPECT_FALSE(locked());
    expectAtPlace(13, 0);
    tap("Clip3/m10/m10_1/obj13_2");
    EXPECT_FALSE(locked());
    EXPECT_EQ(at("called")->x(), 1000) << "no flight for a further piece";
    EXPECT_EQ(level().piecesHeld, 2);
    EXPECT_EQ(icon(13)->child("stxt")->text(), "2");
    EXPECT_TRUE(icon(13)->child("stxt")->visible());
    EXPECT_EQ(panel(), std::vector<int>{13});
    // Pieces have separate taken marks although the item fills one place in the panel: two of the
    // three are set.
    EXPECT_EQ(taken(13, 1) + taken(13, 2) + taken(13, 3), 2);
}

TEST_F(Panel, ReenteringASceneShowsItsTakenObjectsHidden) {
    play();
    take("Clip1/obj4_0");
    right();
    left();
    EXPECT_FALSE(at("Clip1/obj4_0")->visible());
    EXPECT_TRUE(at("Clip1/obj1_0")->visible());
    // An object not yet taken must come back pressable as well as visible.
    EXPECT_TRUE(at("Clip1/obj1_0")->pointerCursor());
}

TEST_F(Panel, PlayRebuildsThePanelAndLoadLaysItOutAsSaved) {
    play();
    take("Clip1/obj1_0");
    take("Clip1/obj4_0");
    saveAndComeBack();
    tap("LOADBTN");
    tick();
    // The order is the saved one, latest first; a panel rebuilt by item number would give 1, 4.
    EXPECT_EQ(panel(), (std::vector<int>{4, 1}));
    expectAtPlace(4, 0);
    expectAtPlace(1, 1);
}

}  // namespace
}  // namespace latchkey::engine::testing
