// What is made ahead of a frame: every shape and text the painter draws after the game moves the
// display list on (to another frame, a hidden clip shown, a text set) was found beforehand, with the
// very transform the painter draws it at (a renderer keys what it keeps by that transform).
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paint_ahead.h"
#include "platform/screen.h"
#include "tests/platform/art_builder.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;
using testing::StageWithMain;

// What the painter draws, as (what, text, transform).
struct Drawn {
    const void* what;
    std::string text;
    Affine at;
};

bool sameAffine(const Affine& a, const Affine& b) { return a.sx == b.sx && a.sy == b.sy && a.tx == b.tx && a.ty == b.ty; }

class DrawnRecorder final : public Canvas {
public:
    std::vector<Drawn> drawn;
    void drawShape(const ShapeDef& shape, const Affine& toStage, double) override { drawn.push_back({&shape, "", toStage}); }
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double) override {
        drawn.push_back({&def, text, toStage});
    }
    void drawGlow(const Rect&, const Glow&, double) override {}
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
};

bool wasFound(const PaintFound& found, const Drawn& d) {
    for (const ShapeAhead& s : found.shapes)
        if (s.shape == d.what && sameAffine(s.toStage, d.at)) return true;
    for (const TextAhead& t : found.texts)
        if (t.def == d.what && t.text == d.text && sameAffine(t.toStage, d.at)) return true;
    return false;
}

// Whether the stage, painted now, draws `text` as it was found (the very transform included).
bool textDrawnAsFound(Stage& stage, const PaintFound& found, const std::string& text) {
    DrawnRecorder painted;
    Screen(stage).paint(painted);
    for (const Drawn& d : painted.drawn)
        if (d.text == text) return wasFound(found, d);
    return false;
}

// Main: a backdrop, then a room on frames 2..3, scaled and placed at fractions (so that transforms
// composed in another order would differ in their last bits). Room: a panel text and a door; on its
// frame 2 a scaled close-up holding a rect.
std::shared_ptr<const ArtLibrary> roomArt() {
    ArtBuilder art;
    art.symbol("Main", 3).rect({0, 0, 800, 480}, 1, 3).clip("room", "Room", 2, 3, 100.3, 50.7);
    art.key(3, Placement{100.3, 50.7, 0.7, 0.7});
    art.symbol("Room", 2, {{1, "a1"}, {2, "zoom"}})
        .rect({10, 10, 30, 60}, 1, 2, "door")
        .text("score", "0", {600, 10, 100, 20}, 1, 2)
        .clip("closeup", "CloseUp", 2, 2, 33.3, 17.1);
    art.key(2, Placement{33.3, 17.1, 1.3, 1.3, 1, true});
    art.symbol("CloseUp", 1).rect({0, 0, 200, 100});
    return art.build();
}

struct Move {
    const char* name;
    std::function<void(StageWithMain&)> apply;
};

TEST(PaintAhead, EverythingDrawnAfterAMoveWasFoundBefore) {
    StageWithMain scene(roomArt());
    const Screen screen(scene.stage);
    PaintAhead ahead;
    PaintFound found;
    ahead.collect(scene.stage, found);
    // Each move in turn, from where the one before left the stage; found only at the start, except
    // where a move sets a text (texts are looked at anew each time).
    const std::vector<Move> moves = {
        {"main_to_the_room", [](StageWithMain& s) { s.main->gotoAndStop(2); }},
        {"room_to_its_closeup_frame", [](StageWithMain& s) { s.main->child("room")->gotoAndStop("zoom"); }},
        {"closeup_hidden", [](StageWithMain& s) { s.main->child("room")->child("closeup")->setVisible(false); }},
        {"closeup_shown", [](StageWithMain& s) { s.main->child("room")->child("closeup")->setVisible(true); }},
        {"main_to_the_scaled_room", [](StageWithMain& s) { s.main->gotoAndStop(3); }},
    };
    for (const Move& move : moves) {
        move.apply(scene);
        DrawnRecorder painted;
        screen.paint(painted);
        for (const Drawn& d : painted.drawn) EXPECT_TRUE(wasFound(found, d)) << move.name;
    }
}

TEST(PaintAhead, ATextSetByTheGameIsFoundAsSetAndShapesAreNotFoundTwice) {
    StageWithMain scene(roomArt());
    scene.main->gotoAndStop(2);
    PaintAhead ahead;
    PaintFound first;
    ahead.collect(scene.stage, first);
    ASSERT_FALSE(first.shapes.empty());
    scene.main->child("room")->child("score")->setText("120");
    PaintFound again;
    ahead.collect(scene.stage, again);
    EXPECT_TRUE(again.shapes.empty());  // made already from the first call
    EXPECT_TRUE(textDrawnAsFound(scene.stage, again, "120"));
    // Forgotten (the renderer's output changed size): everything is found again.
    ahead.forget();
    PaintFound afresh;
    ahead.collect(scene.stage, afresh);
    EXPECT_EQ(afresh.shapes.size(), first.shapes.size());
}

TEST(PaintAhead, ATextTheGameNamesAsNextIsFoundBeforeItIsSet) {
    StageWithMain scene(roomArt());
    scene.main->gotoAndStop(3);  // the scaled room: a transform composed in another order would differ
    const ClipRef score = scene.main->child("room")->child("score");
    scene.stage.nameNextTexts({{score, "127"}, {ClipRef{}, "gone"}});
    PaintAhead ahead;
    PaintFound found;
    ahead.collect(scene.stage, found);
    score->setText("127");
    EXPECT_TRUE(textDrawnAsFound(scene.stage, found, "127"));
}

}  // namespace
}  // namespace latchkey::platform
