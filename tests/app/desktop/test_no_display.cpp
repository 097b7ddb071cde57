// The desktop program where no display can be opened: it says so and exits at once, rather than draw
// off screen, unseen, until killed.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app::testing {
namespace {

// No display at all, and one named that is not there. --quit-after ends a program that ran regardless.
TEST(DesktopWithoutADisplay, SaysNoDisplayCouldBeOpenedAndExitsAtOnce) {
    TempDir data;
    // Under LeakSanitizer, what the system's D-Bus library keeps to the end is not counted (see the file).
    const std::string leaks = "LSAN_OPTIONS=suppressions=" LATCHKEY_TEST_DATA "/app/desktop/lsan_dbus.supp";
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy", leaks},
        {"DISPLAY=:97", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy", leaks},
    };
    for (const auto& env : environments) {
        SCOPED_TRACE(env[0]);
        const auto started = std::chrono::steady_clock::now();
        const auto r = runProgram({{"--data-dir", data.path().string(), "--quit-after", "5000"}, {}, env});
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("latchkey: cannot open a window: no display could be opened ("), std::string::npos)
            << r.err;
        EXPECT_LT(took, std::chrono::seconds(4)) << "the program did not stop at its start";
    }
}

}  // namespace
}  // namespace latchkey::app::testing
