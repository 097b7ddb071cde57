// The diagnostic log's listeners: they nest, a handler does not hear what it raises itself, and each
// stage has its own log. What the clips tell the log is checked with the clips (test_clip.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/art_library.h"
#include "platform/clip.h"
#include "platform/diagnostics.h"
#include "platform/stage.h"

namespace latchkey::platform {
namespace {

TEST(Diagnostics, TheListenerBeforeHearsAgainOnceTheInnerOneGoes) {
    auto log = std::make_shared<DiagnosticLog>();
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    DiagnosticListener outerListener(log, [&outer](std::string_view message) { outer.emplace_back(message); });
    log->tell("one");
    {
        DiagnosticListener innerListener(log, [&inner](std::string_view message) { inner.emplace_back(message); });
        log->tell("two");
    }
    log->tell("three");
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"two"}));
}

// A handler that looks at clips (as a debugger might) does not hear its own calls on absent ones.
TEST(Diagnostics, WhatTheHandlerItselfRaisesIsDropped) {
    Stage stage(std::make_shared<ArtLibrary>());
    const ClipRef absent = stage.root()->child("nothing");
    std::vector<std::string> heard;
    DiagnosticListener listener(stage.diagnostics(), [&heard, &absent](std::string_view message) {
        heard.emplace_back(message);
        absent->setVisible(true);
    });
    absent->play();
    absent->stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"a call on an absent clip", "a call on an absent clip"}));
}

// Two games in one process (two stages) never hear each other's diagnostics.
TEST(Diagnostics, EachStageTellsItsOwnLog) {
    Stage first(std::make_shared<ArtLibrary>());
    Stage second(std::make_shared<ArtLibrary>());
    std::vector<std::string> heardFirst;
    std::vector<std::string> heardSecond;
    DiagnosticListener firstListener(first.diagnostics(),
                                     [&heardFirst](std::string_view message) { heardFirst.emplace_back(message); });
    DiagnosticListener secondListener(second.diagnostics(),
                                      [&heardSecond](std::string_view message) { heardSecond.emplace_back(message); });
    first.root()->child("nothing")->play();
    EXPECT_EQ(heardFirst, (std::vector<std::string>{"a call on an absent clip"}));
    EXPECT_TRUE(heardSecond.empty());
}

// A listener keeps its log: it may outlive the stage, and hears what the stage's teardown tells.
TEST(Diagnostics, AListenerMayOutliveItsStage) {
    std::vector<std::string> heard;
    std::optional<DiagnosticListener> listener;
    ClipRef kept;
    {
        Stage stage(std::make_shared<ArtLibrary>());
        listener.emplace(stage.diagnostics(), [&heard](std::string_view message) { heard.emplace_back(message); });
        kept = stage.root();
    }
    kept->play();
    EXPECT_EQ(heard, (std::vector<std::string>{"a call on an absent clip"}));
}

}  // namespace
}  // namespace latchkey::platform
