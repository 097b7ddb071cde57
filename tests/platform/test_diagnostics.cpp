// The diagnostic log's listeners: they nest, and a handler does not hear what it raises itself. What
// the clips tell the log is checked with the clips (test_clip.cpp).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/diagnostics.h"

namespace latchkey::platform {
namespace {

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
