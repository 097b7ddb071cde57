// A view painted ahead with what the game names it will set there: the children it will show, hide or
// send to a labelled frame on going to the view. Painted ahead, the view must draw exactly the calls
// the screen draws once the game has gone there and set them (so that entering it repaints nothing),
// and whatever the game then sets otherwise must still end as a fresh picture.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas_fingerprint.h"
#include "platform/screen.h"
#include "tests/platform/art_builder.h"
#include "tests/platform/renderers.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;
using testing::StageWithMain;

// A page on frame 1; a room on frame 2 with an arrow that stays on both frames, a pop-up and a window
// that the room brings, and a caption on both.
std::shared_ptr<const ArtLibrary> roomArt() {
    ArtBuilder b;
    b.symbol("Main", 2, {{1, "page"}, {2, "room"}})
        .clip("page", "Page", 1, 1)
        .clip("wall", "Wall", 2, 2)
        .clip("arrow", "Arrow", 1, 2, 20, 200)
        .clip("popUp", "Popup", 2, 2, 100, 100)
        .clip("window", "Window", 2, 2, 400, 60)
        .text("caption", "Score 0", Rect{20, 400, 300, 40}, 1, 2);
    b.symbol("Page", 1).rect(Rect{0, 0, 800, 480}).paint(Color{27, 40, 56, 255});
    b.symbol("Wall", 1).rect(Rect{0, 0, 800, 480}).paint(Color{217, 199, 163, 255});
    b.symbol("Arrow", 1).rect(Rect{0, 0, 40, 60});
    b.symbol("Popup", 2).rect(Rect{0, 0, 300, 200}, 1, 1).rect(Rect{0, 0, 500, 300}, 2, 2);
    b.symbol("Window", 2, {{1, "open"}, {2, "empty"}})
        .rect(Rect{0, 0, 200, 200}, 1, 1)
        .rect(Rect{0, 0, 20, 20}, 2, 2)
        .clip("closeBox", "Arrow", 1, 2, 180, 0);
    return b.build();
}

struct SetCase {
    const char* name;
    std::function<void(ClipRef&)> before;  // on the page, before the view is painted ahead
    std::vector<Stage::ChildAhead> set;    // what the game names it will set in the room
};

const std::vector<SetCase> kSetCases = {
    {"nothing_set", [](ClipRef&) {}, {}},
    {"the_arrow_hidden", [](ClipRef&) {}, {{"arrow", false, {}}}},
    {"the_hidden_arrow_shown", [](ClipRef& main) { main->child("arrow")->setVisible(false); }, {{"arrow", true, {}}}},
    {"the_pop_up_hidden", [](ClipRef&) {}, {{"popUp", false, {}}}},
    {"the_window_emptied", [](ClipRef&) {}, {{"window", {}, "empty"}}},
    {"all_of_it",
     [](ClipRef& main) { main->child("arrow")->setVisible(false); },
     {{"arrow", true, {}}, {"popUp", false, {}}, {"window", {}, "empty"}, {"nothing_of_that_name", false, {}}}},
};

// Sets on the view's children what `set` says, as the game would on going there.
void setOnEntering(const ClipRef& main, const std::vector<Stage::ChildAhead>& set) {
    for (const Stage::ChildAhead& s : set) {
        ClipRef child = main->child(s.name);
        if (!child) continue;
        if (s.visible) child->setVisible(*s.visible);
        if (!s.label.empty()) child->gotoAndStop(s.label);
    }
}

TEST(PaintViewAhead, DrawsWhatTheScreenDrawsOnceTheGameHasSetWhatItNamed) {
    for (const SetCase& c : kSetCases) {
        SCOPED_TRACE(c.name);
        StageWithMain scene(roomArt());
        Screen screen(scene.stage);
        c.before(scene.main);
        FingerprintCanvas ahead, entered;
        screen.paintAhead({scene.main, 2, c.set, {}, false}, ahead);
        scene.main->gotoAndStop("room");
        setOnEntering(scene.main, c.set);
        screen.paint(entered);
        EXPECT_EQ(ahead.fingerprint(), entered.fingerprint()) << "the view painted ahead is not the one entered";
    }
}

// A close-up of the room: the pop-up on its other frame brought in front of the window, the arrow
// hidden and the window's close box shown as the game names them.
TEST(PaintViewAhead, ACloseUpIsDrawnInFrontOfItsSiblingsWithTheClipsItShowsAndHides) {
    StageWithMain scene(roomArt());
    Screen screen(scene.stage);
    scene.main->gotoAndStop("room");
    ClipRef popUp = scene.main->child("popUp"), arrow = scene.main->child("arrow");
    ClipRef closeBox = scene.main->child("window")->child("closeBox");
    ASSERT_TRUE(popUp && arrow && closeBox);
    closeBox->setVisible(false);
    FingerprintCanvas ahead, entered;
    screen.paintAhead({popUp, 2, {}, {{arrow, false}, {closeBox, true}}, true}, ahead);
    popUp->gotoAndStop(2);
    scene.main->bringToFront(popUp);
    arrow->setVisible(false);
    closeBox->setVisible(true);
    screen.paint(entered);
    EXPECT_EQ(ahead.fingerprint(), entered.fingerprint()) << "the close-up painted ahead is not the one opened";
}

// Entered from its picture painted ahead, the view ends as a fresh picture whether the game set what
// it named or something else (the pop-up left shown, the window left open, the arrow hidden).
TEST(PaintViewAhead, AViewEnteredFromItsPictureIsAFreshPictureWhateverTheGameSets) {
    const std::vector<Stage::ChildAhead> named{{"arrow", true, {}}, {"popUp", false, {}}, {"window", {}, "empty"}};
    const std::vector<std::vector<Stage::ChildAhead>> setThere{
        named, {}, {{"arrow", false, {}}, {"window", {}, "empty"}}, {{"popUp", false, {}}}};
    for (const auto& set : setThere) {
        StageWithMain scene(roomArt());
        Screen screen(scene.stage);
        scene.main->child("arrow")->setVisible(false);
        testing::expectEnteredFromItsPictureAsFresh(screen, {scene.main, 2, named, {}, false}, [&] {
            scene.main->gotoAndStop("room");
            setOnEntering(scene.main, set);
        });
    }
}

}  // namespace
}  // namespace latchkey::platform
