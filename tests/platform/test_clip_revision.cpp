// A clip's revision: every change to what a clip shows gives it and every clip above it a new one;
// setting what is already there, or changing what does not show, gives none.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/stage.h"
#include "tests/platform/art_builder.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;

// Builds a small stage from hand-made art, applies one change to it and compares the revision
// numbers read before and after. Each row of the table pairs a change with a flag telling whether
// it shows, and one shared test body uses the flag to choose between expecting new numbers and
// expecting the root's old one. Clips are nested so that a change to the innermost one has to pass
// through its parents to reach the root. A separate test makes several stages in turn and checks
// that their root revisions keep rising.
std::shared_ptr<const ArtLibrary> revisionArt() {
    ArtBuilder b;
    // The span of "early" is frame 1 alone, so going to frame 2 drops it while "box" and "caption"
    // stay. "caption" is placed last and so lies in front: bringing it forward changes nothing,
    // while bringing "box" forward reorders the children.
    b.symbol("Main", 3, {{1, "a1"}, {2, "a2"}, {3, "a3"}})
        .clip("box", "Box", 1, 3, 10, 10)
        .clip("early", "Box", 1, 1, 200, 10)
        .text("caption", "hello", Rect{0, 450, 200, 30}, 1, 3);
    // Both frames hold the same rectangle and knob, so the row that sends the box to frame 2
    // expects a new revision for the change of frame alone. The knob's place, (10, 10), is what
    // the "moving_to_where_it_is" row sets again.
    b.symbol("Box", 2, {{1, "a1"}, {2, "a2"}}).rect(Rect{0, 0, 100, 100}, 1, 2).clip("knob", "Knob", 1, 2, 10, 10);
    b.symbol("Knob", 1).rect(Rect{0, 0, 20, 20});
    return b.build();
}

struct Scene : testing::StageWithMain {
    Scene() : StageWithMain(revisionArt()) {}
    ClipRef knob() const { return main->child("box")->child("knob"); }
};

struct RevisionCase {
    const char* name;
    std::function<void(Scene&)> change;
    bool shows;  // whether the change alters the picture
};

const std::vector<RevisionCase> kRevisionCases = {
    {"moving", [](Scene& s) { s.knob()->setPosition(30, 40); }, true},
    {"moving_to_where_it_is", [](Scene& s) { s.knob()->setPosition(10, 10); }, false},
    {"scaling", [](Scene& s) { s.knob()->setScale(2, 2); }, true},
    {"fading", [](Scene& s) { s.knob()->setAlpha(0.5); }, true},
    {"fading_to_the_alpha_it_has", [](Scene& s) { s.knob()->setAlpha(1); }, false},
    {"hiding", [](Scene& s) { s.knob()->setVisible(false); }, true},
    {"glowing", [](Scene& s) { s.knob()->setGlow(Glow{}); }, true},
    {"clearing_a_glow_it_does_not_have", [](Scene& s) { s.knob()->clearGlow(); }, false},
    {"new_text", [](Scene& s) { s.main->child("caption")->setText("bye"); }, true},
    {"the_same_text", [](Scene& s) { s.main->child("caption")->setText("hello"); }, false},
    {"going_to_another_frame", [](Scene& s) { s.main->child("box")->gotoAndStop(2); }, true},
    {"going_to_the_frame_shown", [](Scene& s) { s.main->child("box")->gotoAndStop(1); }, false},
    {"a_child_whose_span_ends", [](Scene& s) { s.main->gotoAndStop(2); }, true},
    {"a_child_removed", [](Scene& s) { s.main->child("box")->removeChild(s.knob()); }, true},
    {"a_child_added", [](Scene& s) { s.main->child("box")->addChild(s.stage.create("Knob")); }, true},
    {"children_reordered", [](Scene& s) { s.main->bringToFront(s.main->child("box")); }, true},
    {"a_child_brought_to_the_front_it_is_at", [](Scene& s) { s.main->bringToFront(s.main->child("caption")); }, false},
    {"pointer_settings", [](Scene& s) { s.knob()->setPointerCursor(true); }, false},
    {"attached_values", [](Scene& s) { s.knob()->attached<int>() = 7; }, false},
};

class ClipRevision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(ClipRevision, FollowsWhatTheClipShows) {
    Scene scene;
    const Clip& root = *scene.stage.rootPtr();
    const std::uint64_t rootBefore = root.revision(), mainBefore = scene.main->revision();
    const std::uint64_t untouchedBefore = scene.main->child("caption")->revision();
    const std::string name = GetParam().name;
    GetParam().change(scene);
    if (GetParam().shows) {
        EXPECT_NE(root.revision(), rootBefore) << "the stage's root sees every change below it";
        EXPECT_NE(scene.main->revision(), mainBefore);
        // Rows with "text" in their name act on the caption itself, so it cannot serve as the
        // untouched neighbour there.
        if (name.find("text") == std::string::npos) {
            EXPECT_EQ(scene.main->child("caption")->revision(), untouchedBefore) << "a clip beside it keeps its own";
        }
    } else {
        // Checking the root is enough: it takes a new number for a change anywhere below it, so an
        // unchanged root speaks for the clips beneath.
        EXPECT_EQ(root.revision(), rootBefore) << "nothing on screen changed";
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, ClipRevision, ::testing::ValuesIn(kRevisionCases),
                         [](const ::testing::TestParamInfo<RevisionCase>& c) { return std::string(c.param.name); });

TEST(ClipRevisionNumbers, NeverRepeatAcrossStages) {
    // A revision names one picture of one clip, even across stages made and dropped in turn.
    std::uint64_t last = 0;
    for (int i = 0; i < 3; ++i) {
        // The scene is destroyed at the end of each pass. Numbering that began afresh with every
        // stage would give the same value again and fail the comparison.
        Scene scene;
        scene.main->child("box")->setX(50 + i);
        const std::uint64_t now = scene.stage.rootPtr()->revision();
        EXPECT_GT(now, last);
        last = now;
    }
}

}  // namespace
}  // namespace latchkey::platform
