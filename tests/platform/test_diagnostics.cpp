// The diagnostic log: what it is told of (calls on absent clips, go-tos to unknown labels), what it is
// not (a clip that lives, a question whether a clip exists), and how listeners nest.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/diagnostics.h"
#include "platform/stage.h"
#include "tests/platform/art_builder.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;

std::shared_ptr<const ArtLibrary> diagnosticArt() {
    ArtBuilder b;
    b.symbol("Main", 3, {{1, "a1"}, {3, "a3"}}).clip("early", "Box", 1, 1, 10, 10);
    b.symbol("Box", 2, {{1, "closed"}, {2, "open"}}).rect(Rect{0, 0, 100, 100}, 1, 2);
    return b.build();
}

struct World {
    Stage stage{diagnosticArt()};
    ClipRef main;
    World() {
        auto clip = stage.create("Main");
        stage.rootPtr()->addChild(clip);
        main = clip;
    }
};

struct DiagnosticCase {
    const char* name;
    std::function<void(World&)> run;
    std::vector<std::string> notes;  // what the log hears, in order
};

const std::vector<DiagnosticCase> kCases = {
    {"calls_on_a_living_clip_are_not_told", [](World& w) {
         w.main->child("early")->gotoAndStop("open");
         w.main->setVisible(false);
     }, {}},
    {"asking_whether_an_absent_clip_exists_is_not_told", [](World& w) {
         const ClipRef none = w.main->child("nothing");
         EXPECT_FALSE(none.exists());
         EXPECT_FALSE(none);
         EXPECT_EQ(none.get(), nullptr);
         EXPECT_EQ(none.lock(), nullptr);
     }, {}},
    {"a_call_on_a_child_that_is_not_there", [](World& w) { w.main->child("nothing")->setVisible(false); },
     {"a call on an absent clip"}},
    {"a_call_on_a_child_gone_with_its_frame_span", [](World& w) {
         const ClipRef early = w.main->child("early");
         w.main->gotoAndStop("a3");
         early->gotoAndStop(2);
         early->values().num = 4;
     }, {"a call on an absent clip", "a call on an absent clip"}},
    {"a_call_on_a_reference_never_set", [](World&) { ClipRef()->play(); }, {"a call on an absent clip"}},
    {"goto_and_stop_to_an_unknown_label", [](World& w) { w.main->child("early")->gotoAndStop("shut"); },
     {"gotoAndStop to an unknown label \"shut\" on clip early of symbol Box"}},
    {"goto_and_play_to_an_unknown_label", [](World& w) { w.main->gotoAndPlay("a2"); },
     {"gotoAndPlay to an unknown label \"a2\" on a clip of symbol Main"}},
    {"a_goto_on_an_absent_clip_is_told_once", [](World& w) { w.main->child("nothing")->gotoAndStop("a1"); },
     {"a call on an absent clip"}},
};

TEST(Diagnostics, TableOfWhatTheLogIsToldOf) {
    for (const DiagnosticCase& c : kCases) {
        SCOPED_TRACE(c.name);
        World world;
        std::vector<std::string> heard;
        DiagnosticListener listener([&heard](std::string_view message) { heard.emplace_back(message); });
        c.run(world);
        EXPECT_EQ(heard, c.notes);
    }
}

TEST(Diagnostics, TheListenerBeforeHearsAgainOnceTheInnerOneGoes) {
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    DiagnosticListener outerListener([&outer](std::string_view message) { outer.emplace_back(message); });
    diagnose("one");
    {
        DiagnosticListener innerListener([&inner](std::string_view message) { inner.emplace_back(message); });
        diagnose("two");
    }
    diagnose("three");
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"two"}));
}

TEST(Diagnostics, WithNoListenerNothingHappens) { diagnose("nobody hears this"); }

// A handler that looks at clips (as a debugger might) does not hear its own calls on absent ones.
TEST(Diagnostics, WhatTheHandlerItselfRaisesIsDropped) {
    std::vector<std::string> heard;
    DiagnosticListener listener([&heard](std::string_view message) {
        heard.emplace_back(message);
        ClipRef()->setVisible(true);
    });
    ClipRef()->play();
    ClipRef()->stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"a call on an absent clip", "a call on an absent clip"}));
}

}  // namespace
}  // namespace latchkey::platform
