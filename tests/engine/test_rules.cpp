// Dragging items from the panel onto the test level's targets: every layout of the rule table, its
// match and its misses (wrong label, outside the drop area, window open, flag already set), first
// match wins, used up versus stays hidden, and the drag cancelled at the stage edge.
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

// Each test walks to a room, gives itself an item, opens a close-up or window if the rule needs
// one, and drops the item. It then reads three traces of the outcome: the rule's flag, the label
// of the clip that plays, and whether the item is still in the panel.
class Rules : public LevelWorld {
protected:
    // play() already stands in room 1, so the loop taps the right arrow room - 1 times: none for
    // room 1, two for room 3. It starts from the start page, so call it once, before anything else
    // in a test.
    void goToRoom(int room) {
        play();
        for (int r = 1; r < room; ++r) right();
    }
    // Asks for membership in the panel's list, not for visibility: an item whose icon stays hidden
    // still counts as held. The list is kept in p so that both iterators belong to the same one.
    bool inPanel(int item) const {
        const auto p = panel();
        return std::find(p.begin(), p.end(), item) != p.end();
    }
    // Gives the item itself and presses its icon, whose path comes from the number: 14 becomes
    // PAN_MC/CONT_MC/md14. The tick follows the press before a test looks at the window.
    void openWindowOf(int item) {
        give(item);
        tap("PAN_MC/CONT_MC/md" + std::to_string(item));
        tick();
    }
};

// The flag, the lock and the label "a2" are all there as soon as the item is dropped; "a3" and the
// unlock come only once the animation has run. Checks on the drop therefore stand before the wait
// and checks on the end state after it.
TEST_F(Rules, ZoomDropMatchesSetsTheFlagLocksPlaysAndUsesTheItemUp) {
    goToRoom(1);
    give(1);
    open("Clip1/m1");
    drag(1, "Clip1/m1/m1_1/hitMc");
    EXPECT_EQ(flag(1), 1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a2");
    EXPECT_FALSE(inPanel(1)) << "one alternative: used up";
    EXPECT_TRUE(icon(1)->visible()) << "a used-up icon is visible at its home";
    EXPECT_FALSE(shown("PAN_MC/CONT_MC/md1"));
    tap("DownBtn");  // the lock swallows it
    EXPECT_EQ(level().openHotspot, 1);
    wait(400);
    EXPECT_EQ(label("Clip1/m1/m1_1"), "a3");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(at("Clip1/m1/m1_1/obj2_0")->pointerCursor()) << "the end state offers item 2";
}

// The panel shows 1 before 4 although 4 was given first; a miss must keep that order as well as
// the icon's height, which is read before the drag for comparison.
TEST_F(Rules, AMissReturnsTheItemToItsPlace) {
    goToRoom(1);
    give(4);
    give(1);
    open("Clip1/m1");
    const double y = icon(1)->y();
    dragBetween(visiblePart(icon(1))->centre(), {120, 300});  // on the close-up, outside its drop area
    EXPECT_EQ(flag(1), 0);
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md1"));
    EXPECT_EQ(icon(1)->y(), y);
    EXPECT_EQ(panel(), (std::vector<int>{1, 4}));
    EXPECT_FALSE(locked());
    // With no drag running, the carried picture is parked at x 1000; the cancelled drag further
    // down must leave it at the same place.
    EXPECT_EQ(at("called")->x(), 1000);
}

// Hotspot 3 reaches "a3" only after item 4 has been dropped there, so on a fresh close-up at "a1"
// item 5 hits the right area but its rule does not apply.
TEST_F(Rules, ADropOnTheRightCloseupInTheWrongStateReturnsTheItem) {
    goToRoom(1);
    give(5);  // wanted by hotspot 3 at "a3"
    open("Clip1/m3");
    drag(5, "Clip1/m3/m3_1/hitMc");
    EXPECT_EQ(flag(4), 0);
    EXPECT_EQ(label("Clip1/m3/m3_1"), "a1");
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md5"));
}

// This is the drop that raises flag 1 in the first test; the only difference is window 1, opened
// over the close-up by item 14.
TEST_F(Rules, AnOpenWindowRefusesDropsOnCloseups) {
    goToRoom(1);
    give(1);
    open("Clip1/m1");
    openWindowOf(14);
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1);
    drag(1, "Clip1/m1/m1_1/hitMc");
    EXPECT_EQ(flag(1), 0);
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md1"));
}

TEST_F(Rules, AnAlternativeWhoseFlagIsSetDoesNotFire) {
    goToRoom(3);
    give(2);
    // Flag 23 is the one item 2's own drop raises, so setting it by hand makes this alternative
    // look done. Flag 25, which rises when the whole group lies, must stay down too.
    level().flags.raise(23);
    open("Clip3/m11");
    drag(2, "Clip3/m11/m11_1/hitMc");
    EXPECT_FALSE(locked());
    EXPECT_EQ(flag(25), 0);
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md2"));
    EXPECT_TRUE(inPanel(2));
}

// Item 7 has two alternatives that both apply here, with flags 5 and 6. Only flag 5 rises, and
// because one alternative is left the item keeps its panel place with its icon hidden, where item
// 1 with its single alternative leaves the panel.
TEST_F(Rules, TheFirstMatchWinsAndTheItemStaysHiddenInItsPlace) {
    goToRoom(1);
    give(7);
    open("Clip1/m4");
    drag(7, "Clip1/m4/m4_1/hitMc");
    EXPECT_EQ(flag(5), 1);
    EXPECT_EQ(flag(6), 0) << "only the first applicable alternative fires";
    EXPECT_TRUE(inPanel(7));
    EXPECT_FALSE(icon(7)->visible()) << "two alternatives: the item stays hidden";
}

TEST_F(Rules, TouchingTheStageEdgeCancelsTheDragAndTheReleaseChangesNothing) {
    goToRoom(1);
    give(1);
    open("Clip1/m1");
    const auto from = visiblePart(icon(1));
    ASSERT_TRUE(from);
    // The press, move and release are sent one by one, because the test has to look at the level
    // in the middle of the drag.
    stage_.pointerDown(from->centre());
    EXPECT_TRUE(level().drag().carrying());
    EXPECT_FALSE(icon(1)->visible());
    stage_.pointerMove({800, 200});
    tick(40);
    EXPECT_FALSE(level().drag().carrying());
    EXPECT_TRUE(icon(1)->visible());
    EXPECT_EQ(at("called")->x(), 1000);
    // Back over the drop area, the release finds the picture off the stage.
    const auto target = visiblePart(at("Clip1/m1/m1_1/hitMc"));
    stage_.pointerMove(target->centre());
    tick(4);
    stage_.pointerUp(target->centre());
    EXPECT_EQ(flag(1), 0);
    EXPECT_TRUE(icon(1)->visible());
    // A finished drag must leave no every-frame listener on the root, also when the edge ended it
    // before the release.
    EXPECT_FALSE(root()->hasListeners(platform::ClipEvent::EveryFrame));
}

TEST_F(Rules, RoomDropPlaysTheRoomClipInTheRoomView) {
    goToRoom(2);
    give(8);
    drag(8, "Clip2/m21/hitMc");
    EXPECT_EQ(flag(14), 1);
    EXPECT_TRUE(locked());
    wait(400);
    EXPECT_EQ(label("Clip2/m21"), "a3");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(at("Clip2/m21/obj12_0")->pointerCursor());
}

// The same drop raises flag 14 in the room view; here only the open close-up stands in its way,
// and the item goes back to the panel.
TEST_F(Rules, RoomDropIsRefusedWhileACloseupIsOpen) {
    goToRoom(2);
    give(8);
    open("Clip2/m5");
    // The room clip lies under the close-up; the drop aims where its drop area is.
    const auto area = at("Clip2/m21/hitMc")->stageBounds();
    ASSERT_TRUE(area);
    dragBetween(visiblePart(icon(8))->centre(), area->centre());
    EXPECT_EQ(flag(14), 0);
    EXPECT_TRUE(shown("PAN_MC/CONT_MC/md8"));
}

// The three slots raise flags 15, 16 and 29 in turn, and the last also raises the done flag 17.
// The held count goes 3, 2, 1, 0 and the number on the icon follows it. Only the last piece takes
// the lock and plays the close-up.
TEST_F(Rules, PieceSlotsFillOneByOneAndTheLastPieceFinishes) {
    goToRoom(3);
    give(13);  // three pieces held
    EXPECT_EQ(level().piecesHeld, 3);
    open("Clip3/m9");
    const auto from = visiblePart(icon(13));
    stage_.pointerDown(from->centre());
    EXPECT_TRUE(icon(13)->visible()) << "with more pieces held the icon stays while dragging";
    // Releasing where the press began drops nothing, so all three pieces are still held and the
    // next drag leaves 2.
    stage_.pointerUp(from->centre());
    drag(13, "Clip3/m9/m9_1/hitMc");
    EXPECT_EQ(flag(15), 1);
    EXPECT_TRUE(at("Clip3/m9/m9_1/s1")->visible());
    EXPECT_EQ(level().piecesHeld, 2);
    EXPECT_EQ(icon(13)->child("stxt")->text(), "2");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(level().piecePlaced);
    drag(13, "Clip3/m9/m9_1/hitMc");
    EXPECT_EQ(flag(16), 1);
    EXPECT_EQ(icon(13)->child("stxt")->text(), "1");
    stage_.pointerDown(visiblePart(icon(13))->centre());
    EXPECT_FALSE(icon(13)->visible()) << "the last piece's icon hides while dragging";
    // A release at the stage corner misses, so the last piece comes back and can be dragged for
    // real on the next line.
    stage_.pointerUp({0, 0});
    drag(13, "Clip3/m9/m9_1/hitMc");
    EXPECT_EQ(flag(29), 1);
    EXPECT_EQ(flag(17), 1) << "all slots filled: the done flag";
    EXPECT_TRUE(locked());
    EXPECT_EQ(level().piecesHeld, 0);
    EXPECT_FALSE(level().piecePlaced);
    EXPECT_FALSE(inPanel(13));
    wait(400);
    EXPECT_EQ(label("Clip3/m9/m9_1"), "a3");
}

// Each item of the group raises its own flag, leaves the panel and shows its picture at once, but
// the close-up stays at "a1" until item 3 joins item 2. Then flag 25 rises and the animation runs.
TEST_F(Rules, AGroupPlaysOnlyWhenItsLastItemLies) {
    goToRoom(3);
    give(2);
    give(3);
    open("Clip3/m11");
    drag(2, "Clip3/m11/m11_1/hitMc");
    EXPECT_EQ(flag(23), 1);
    EXPECT_TRUE(at("Clip3/m11/m11_1/s_2")->visible());
    EXPECT_FALSE(locked()) << "an incomplete group takes no lock";
    EXPECT_EQ(label("Clip3/m11/m11_1"), "a1");
    EXPECT_FALSE(inPanel(2));
    drag(3, "Clip3/m11/m11_1/hitMc");
    EXPECT_EQ(flag(25), 1);
    EXPECT_TRUE(locked());
    wait(400);
    EXPECT_EQ(label("Clip3/m11/m11_1"), "a3");
    EXPECT_EQ(shell_.levelEndsStarted, 1) << "the group's end state starts the level's end";
    EXPECT_TRUE(shell_.levelEndComplete);
    EXPECT_FALSE(at("LeftBtn")->visible()) << "the exit hook closes the way back";
}

TEST_F(Rules, SubClipDropPlaysThePlacedItemsPicture) {
    goToRoom(3);
    give(9);
    open("Clip3/m12");
    drag(9, "Clip3/m12/m12_1/hitMc");
    EXPECT_EQ(flag(18), 1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(label("Clip3/m12/m12_1"), "a1") << "the sub-clip plays, not the close-up";
    EXPECT_EQ(label("Clip3/m12/m12_1/s_9"), "a2");
    wait(400);
    EXPECT_EQ(label("Clip3/m12/m12_1/s_9"), "a3");
    EXPECT_FALSE(locked());
}

TEST_F(Rules, NumberedHitWantsItsOwnDropArea) {
    goToRoom(3);
    give(10);
    open("Clip3/m12");
    drag(10, "Clip3/m12/m12_1/hitMc");
    EXPECT_EQ(flag(19), 0) << "the plain drop area is not this row's";
    drag(10, "Clip3/m12/m12_1/hitMc2");
    EXPECT_EQ(flag(19), 1);
    EXPECT_EQ(label("Clip3/m12/m12_1/s_10"), "a2");
}

// The lock spans the animation and the pause after it: at wait(400) the sub-clip stands at "a3"
// and is still locked, and 700 later it is back at "a1" and free.
TEST_F(Rules, PlayReturnSendsTheSubClipBackASecondLater) {
    goToRoom(3);
    give(11);
    open("Clip3/m12");
    drag(11, "Clip3/m12/m12_1/hitMc");
    EXPECT_EQ(flag(21), 1);
    EXPECT_TRUE(locked());
    wait(400);
    EXPECT_EQ(label("Clip3/m12/m12_1/s_11"), "a3");
    EXPECT_TRUE(locked());
    wait(700);
    EXPECT_EQ(label("Clip3/m12/m12_1/s_11"), "a1");
    EXPECT_FALSE(locked());
}

TEST_F(Rules, LensDropFiresAgainAndAgain) {
    goToRoom(3);
    give(17);
    for (int round = 1; round <= 2; ++round) {
        open("Clip3/m12");
        drag(17, "Clip3/m12/m12_1/hitMc");
        EXPECT_EQ(flag(20), 1) << "round " << round;
        // In round 2 flag 20 is already up from round 1, so it is the lock that shows the drop
        // fired again.
        EXPECT_TRUE(locked()) << "round " << round;
        wait(400);
        EXPECT_TRUE(inPanel(17)) << "a lens is never used up";
        icon(17)->setVisible(true);  // a hidden icon cannot be pressed; show it for the next round
        closeUp();
    }
}

// One item serves two targets with a flag each: 28 for the close-up and 30 for the window. The
// close-up is closed before the window opens, and the icon is shown by hand in between because the
// first drop left it hidden.
TEST_F(Rules, ZoomOrWindowUsesTheCloseupWithoutAWindowAndTheWindowWithOne) {
    goToRoom(3);
    give(16);
    open("Clip3/m12");
    drag(16, "Clip3/m12/m12_1/hitMc");
    EXPECT_EQ(flag(28), 1);
    EXPECT_TRUE(inPanel(16));
    EXPECT_FALSE(icon(16)->visible()) << "never used up: stays hidden";
    wait(400);
    closeUp();
    icon(16)->setVisible(true);
    level().flags.raise(32);  // window 2 already opened: it shows its box at "a3"
    openWindowOf(12);
    tick();
    EXPECT_EQ(label("IN_WIN_PAN/in_2"), "a3");
    drag(16, "IN_WIN_PAN/in_2/hitMc");
    EXPECT_EQ(flag(30), 1);
    EXPECT_EQ(label("IN_WIN_PAN/in_2"), "a4");
    wait(400);
    EXPECT_EQ(label("IN_WIN_PAN/in_2"), "a5");
    EXPECT_FALSE(locked());
}

TEST_F(Rules, WindowDropPlaysTheWindowContent) {
    goToRoom(1);
    give(15);
    openWindowOf(14);
    drag(15, "IN_WIN_PAN/in_1/hitMc");
    EXPECT_EQ(flag(27), 1);
    EXPECT_FALSE(inPanel(15));
    wait(400);
    EXPECT_EQ(label("IN_WIN_PAN/in_1"), "a3");
    EXPECT_TRUE(at("IN_WIN_PAN/in_1/obj16_0")->pointerCursor());
}

// Both pieces go to the same close-up, raising flag 26 and then 31, and every drop plays. The wait
// before closeUp() is needed because the lock would swallow the tap on the down button.
TEST_F(Rules, SharedPiecesPlayTheSharedCloseupOnceMoreWhenAllLie) {
    goToRoom(3);
    give(18);
    open("Clip3/m10");
    drag(18, "Clip3/m10/m10_1/hitMc");
    EXPECT_EQ(flag(26), 1);
    EXPECT_EQ(level().piecesHeld, 1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(icon(18)->child("stxt")->text(), "1");
    wait(400);
    closeUp();
    open("Clip3/m10");
    drag(18, "Clip3/m10/m10_1/hitMc");
    EXPECT_EQ(flag(31), 1);
    EXPECT_EQ(level().piecesHeld, 0);
    EXPECT_FALSE(inPanel(18));
}

TEST_F(Rules, SharedPiecesReturnOutsideTheSharedCloseup) {
    goToRoom(3);
    give(18);
    open("Clip3/m12");
    drag(18, "Clip3/m12/m12_1/hitMc");
    EXPECT_EQ(flag(26), 0);
    EXPECT_TRUE(icon(18)->visible());
}

TEST_F(Rules, NoDragStartsWhileTheHomeDialogIsOpen) {
    goToRoom(1);
    give(1);
    tap("HOME_BTN");
    stage_.pointerDown(visiblePart(icon(1))->centre());
    EXPECT_FALSE(level().drag().carrying());
    EXPECT_TRUE(icon(1)->visible());
}

// Pressed with no window open, item 12 would open window 2, so window 1 is opened first to leave
// only the question of a drag.
TEST_F(Rules, AnItemWithNoRuleIsNotDragged) {
    goToRoom(1);
    give(12);
    give(14);
    openWindowOf(14);  // another window is open, so item 12's press would drag, but it has no rule
    stage_.pointerDown(visiblePart(icon(12))->centre());
    EXPECT_FALSE(level().drag().carrying());
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1) << "window 1 stays: a press never switches windows";
}

}  // namespace
}  // namespace latchkey::engine::testing
