// Line breaking and fitting of text fields, measured with stand-in fonts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_layout.h"

namespace latchkey::platform {
namespace {

// Tests line breaking alone, then the fitting of a whole text field, with made-up fonts whose
// widths are a plain multiple of the character count. Wrap rows go straight to wrapText with a
// measuring function. Layout rows are turned into a TextDef and go through layoutText with a
// HalfWidthFont, and the chosen size, the lines and the verdict on fitting are compared.
struct WrapCase {
    const char* name;
    const char* text;
    double width;
    std::vector<std::string> expected;
};

// At ten units a character the widths can be checked by hand: "hello world" is 110 and still fits
// a width of 110, while "a b" fills 30 and sends "c" to the next line. A width of 0 means no
// limit.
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

// Each character half as wide as the pixel size, lines a pixel size and 2 apart.
class HalfWidthFont : public TextMetrics {
public:
    double lineWidth(const std::string& line, int pixelSize, bool) override {
        return 0.5 * pixelSize * static_cast<double>(line.size());
    }
    int lineSkip(int pixelSize, bool) override { return pixelSize + 2; }
};

// The box is given before scaling, while pixelSize is the size expected after both scaling and
// shrinking.
struct LayoutCase {
    const char* name;
    const char* text;
    Rect box;
    TextFit fit;
    double scale;
    int pixelSize;
    std::vector<std::string> lines;
    bool fits;
};

// Shrinking stops at the largest size that fits: at 19 "hello world" is 104.5 wide, at 18 it is
// 99. In the 60 by 30 box, size 11 makes it 60.5 wide and forces three lines, 39 high, while size
// 10 needs two, 24 high. At scale 2 the box grows to 120 by 88 and holds two lines of 42.
const std::vector<LayoutCase> kLayoutCases = {
    // Size 20: ten pixels a character, 22 a line.
    {"one_line_fits", "hello", {0, 0, 100, 22}, TextFit::Wrap, 1, 20, {"hello"}, true},
    {"wraps_into_two_lines", "hello world", {0, 0, 60, 44}, TextFit::Wrap, 1, 20, {"hello", "world"}, true},
    {"second_line_below_the_box", "hello world", {0, 0, 60, 22}, TextFit::Wrap, 1, 20, {"hello", "world"}, false},
    {"word_wider_than_the_box", "extraordinary", {0, 0, 60, 100}, TextFit::Wrap, 1, 20, {"extraordinary"}, false},
    {"shrinks_to_one_line", "hello world", {0, 0, 100, 22}, TextFit::Shrink, 1, 18, {"hello world"}, true},
    {"shrinks_until_the_lines_fit", "hello world again", {0, 0, 60, 30}, TextFit::Shrink, 1, 10,
     {"hello world", "again"}, true},
    {"shrinks_no_further_than_half", "a very long text indeed", {0, 0, 30, 10}, TextFit::Shrink, 1, 10,
     {"a very", "long", "text", "indeed"}, false},
    {"fitting_text_keeps_its_size", "hi", {0, 0, 100, 22}, TextFit::Shrink, 1, 20, {"hi"}, true},
    {"box_scaled_with_the_font", "hello world", {0, 0, 60, 44}, TextFit::Wrap, 2, 40, {"hello", "world"}, true},
};

TEST(LayoutText, Cases) {
    HalfWidthFont font;
    for (const auto& c : kLayoutCases) {
        TextDef def;
        // Every row starts from size 20, so the smallest size shrinking may reach is 10.
        def.size = 20;
        def.box = c.box;
        def.fit = c.fit;
        // Lines come back even when the text doesn't fit, so they are compared in those rows too.
        const TextLayout laid = layoutText(def, c.text, c.scale, font);
        EXPECT_EQ(laid.pixelSize, c.pixelSize) << "case " << c.name;
        EXPECT_EQ(laid.lines, c.lines) << "case " << c.name;
        EXPECT_EQ(laid.fits, c.fits) << "case " << c.name;
    }
}

}  // namespace
}  // namespace latchkey::platform
