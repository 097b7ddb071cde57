// Line breaking of text fields, measured with a stand-in font ten pixels to a character.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/text_layout.h"

namespace latchkey::platform {
namespace {

struct WrapCase {
    const char* name;
    const char* text;
    double width;
    std::vector<std::string> expected;
};

const std::vector<WrapCase> kWrapCases = {
    {"fits_on_one_line", "hello world", 200, {"hello world"}},
    {"exact_width_still_fits", "hello world", 110, {"hello world"}},
    {"breaks_at_the_space", "hello world", 60, {"hello", "world"}},
    {"greedy_fill", "a b c d e", 30, {"a b", "c d", "e"}},
    {"newline_breaks", "a\nb", 1000, {"a", "b"}},
    {"carriage_returns_are_dropped", "a\r\nb", 1000, {"a", "b"}},
    {"empty_paragraph_keeps_its_line", "a\n\nb", 1000, {"a", "", "b"}},
    {"empty_text_is_one_empty_line", "", 1000, {""}},
    {"spaces_only_is_one_empty_line", "   ", 1000, {""}},
    {"long_word_stays_whole", "supercalifragilistic word", 50, {"supercalifragilistic", "word"}},
    {"leading_spaces_are_an_indent", "  indented text", 1000, {"  indented text"}},
    {"spaces_at_a_break_are_dropped", "one   two", 40, {"one", "two"}},
    {"trailing_spaces_are_dropped", "trailing   ", 1000, {"trailing"}},
    {"no_width_breaks_only_at_newlines", "a b c\nd e", 0, {"a b c", "d e"}},
};

TEST(WrapText, Cases) {
    const MeasureText tenPerChar = [](const std::string& s) { return 10.0 * static_cast<double>(s.size()); };
    for (const auto& c : kWrapCases) {
        EXPECT_EQ(wrapText(c.text, c.width, tenPerChar), c.expected) << "case " << c.name;
    }
}

}  // namespace
}  // namespace latchkey::platform
