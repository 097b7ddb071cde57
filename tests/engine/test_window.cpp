// The inspection window on the test level: opening by a press, the close button, its visibility
// across room changes, the clue view, and the three consumption kinds.
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

class Window : public LevelWorld {
protected:
    bool inPanel(int item) const {
        const auto p = panel();
        return std::find(p.begin(), p.end(), item) != p.end();
    }
    void press(int item) {
        tap("PAN_MC/CONT_MC/md" + std::to_string(item));
        tick();
    }
};

TEST_F(Window, PressingTheItemOpensItsWindowAndMarksTheClueSeen) {
    play();
    give(14);
    press(14);
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1);
    EXPECT_TRUE(shown("CloseBtn"));
    EXPECT_TRUE(level().window().openedByPress());
    EXPECT_EQ(level().window().openedWindow(), 1);
    EXPECT_FALSE(level().drag().carrying()) << "no drag starts";
    EXPECT_EQ(flag(22), 1);
    tap("CloseBtn");
    EXPECT_EQ(at("IN_WIN_PAN")->currentLabel(), "empty");
    EXPECT_FALSE(shown("CloseBtn"));
    EXPECT_FALSE(level().window().openedByPress());
    EXPECT_EQ(flag(22), 1) << "opening once is enough";
}

TEST_F(Window, ARoomChangeHidesTheCloseButtonButKeepsTheWindow) {
    play();
    give(14);
    press(14);
    right();
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1);
    EXPECT_FALSE(shown("CloseBtn"));
    press(14);
    EXPECT_TRUE(shown("CloseBtn"));
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1);
}

TEST_F(Window, AWindowOfKindOneNeverUsesUpItsItem) {
    play();
    give(15);
    give(14);
    press(14);
    drag(15, "IN_WIN_PAN/in_1/hitMc");
    wait(400);
    take("IN_WIN_PAN/in_1/obj16_0");
    EXPECT_EQ(taken(16), 1);
    EXPECT_TRUE(inPanel(14));
    EXPECT_TRUE(inPanel(16));
}

TEST_F(Window, TheItemIsUsedUpOnlyWhenEverythingItHeldIsTaken) {
    play();
    give(12);
    press(12);
    EXPECT_EQ(label("IN_WIN_PAN/in_2"), "a1");
    tap("IN_WIN_PAN/in_2/clickmc");
    EXPECT_TRUE(locked());
    wait(400);
    EXPECT_EQ(label("IN_WIN_PAN/in_2"), "a3");
    EXPECT_FALSE(locked());
    take("IN_WIN_PAN/in_2/obj15_0");
    EXPECT_TRUE(inPanel(12)) << "one of two conditions holds";
    take("IN_WIN_PAN/in_2/obj13_3");
    EXPECT_EQ(taken(13, 3), 1);
    EXPECT_FALSE(inPanel(12)) << "kinds 0 and 2 both hold: the window's item is used up";
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 2) << "the window stays open until closed";
    EXPECT_TRUE(shown("CloseBtn"));
}

// A room change hides an open window's close button until the window's item is pressed again; once
// the window has used its item up there is nothing to press, so the button must stay (or come back),
// else the window could never be closed and nothing behind it could be used again.
TEST_F(Window, AWindowWhoseItemIsUsedUpCanAlwaysBeClosed) {
    for (const bool roomChangeFirst : {false, true}) {
        SCOPED_TRACE(roomChangeFirst ? "room change, then the item used up" : "the item used up, then a room change");
        remakeWith([](LevelTables&) {});
        play();
        give(12);
        press(12);
        tap("IN_WIN_PAN/in_2/clickmc");
        wait(400);
        if (roomChangeFirst) right();
        take("IN_WIN_PAN/in_2/obj15_0");
        take("IN_WIN_PAN/in_2/obj13_3");
        ASSERT_FALSE(inPanel(12));
        if (!roomChangeFirst) right();
        EXPECT_TRUE(shown("CloseBtn"));
        tap("CloseBtn");
        EXPECT_EQ(at("IN_WIN_PAN")->currentLabel(), "empty");
    }
}

TEST_F(Window, WithAnotherWindowOpenTheWindowItemIsNotSwitchedTo) {
    play();
    give(12);
    give(14);
    press(14);
    press(12);
    EXPECT_EQ(at("IN_WIN_PAN")->currentFrame(), 1);
    EXPECT_EQ(level().window().openedWindow(), 0);
}

TEST_F(Window, TheHomeDialogKeepsWindowsShut) {
    play();
    give(14);
    tap("HOME_BTN");
    tapAt(visiblePart(icon(14))->centre().x, visiblePart(icon(14))->centre().y);
    tick();
    EXPECT_EQ(at("IN_WIN_PAN")->currentLabel(), "empty");
}

TEST_F(Window, LoadClosesTheWindow) {
    play();
    give(14);
    press(14);
    saveAndComeBack();
    tap("LOADBTN");
    tick();
    EXPECT_EQ(at("IN_WIN_PAN")->currentLabel(), "empty");
}

}  // namespace
}  // namespace latchkey::engine::testing
