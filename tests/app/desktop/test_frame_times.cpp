// The window's frame times: ticks run in a pass after the first count as dropped, slow frames are those
// over the limit whether painted or not, and the summary reaches its file when the program ends.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/frame_times.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

TEST(FrameTimes, CountsDroppedTicksAndSlowFramesAndWritesTheSummaryAtTheEnd) {
    testing::TempDir dir;
    const auto file = dir.path() / "frames.txt";
    {
        FrameTimes times(file.string());
        times.pass(0, 3.0, 10.0, 1, true);     // on time
        times.pass(33, 0.1, 0.0, 0, false);    // nothing due, nothing painted
        times.pass(67, 2.0, 16.0, 1, true);    // slow, painted
        times.pass(133, 20.0, 0.0, 3, false);  // slow game work, two ticks never shown
        const std::string summary = times.summary();
        EXPECT_NE(summary.find("frames 4 (painted 2)"), std::string::npos) << summary;
        EXPECT_NE(summary.find("over 16.7 ms: 2 (painted 1)"), std::string::npos) << summary;
        EXPECT_NE(summary.find("ticks 5, dropped 2"), std::string::npos) << summary;
        EXPECT_NE(summary.find("slow: 20.00 ms at 133 ms (game 20.00, drawing 0.00)"), std::string::npos) << summary;
    }
    std::ifstream written(file);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_NE(text.str().find("ticks 5, dropped 2"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace latchkey::app
