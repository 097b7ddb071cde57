// Numbers read and written as text: the library's way and the stand-in the WebAssembly build uses
// give the same answers, and what is written reads back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/number_text.h"

namespace latchkey::platform {
namespace {

struct ReadCase {
    const char* text;
    std::optional<double> value;
};

TEST(NumberText, ReadsWholeTextsAndRefusesTheRestBothWays) {
    const ReadCase cases[] = {
        {"0", 0.0},          {"12.5", 12.5},    {"-3.25", -3.25}, {"1e3", 1000.0}, {"2.5E-2", 0.025},
        {"1e400", std::nullopt}, {"1e-400", std::nullopt}, {"", std::nullopt}, {"1.5x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDecimal(c.text), c.value) << c.text;
        EXPECT_EQ(readDecimalWithStrtod(c.text), c.value) << c.text;
    }
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    const double values[] = {0.1, 0.5, -2.75, 1.0 / 3.0, 123456.789, 5e-7, 1e21, -0.0};
    for (const double value : values) {
        for (const std::string& text : {writeShortest(value), writeShortestWithSnprintf(value)}) {
            const auto back = readDecimal(text);
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_EQ(*back, value) << text;
        }
    }
    EXPECT_EQ(writeShortestWithSnprintf(0.1), "0.1");
    EXPECT_EQ(writeShortestWithSnprintf(-2.75), "-2.75");
    EXPECT_EQ(writeShortestWithSnprintf(std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace latchkey::platform
