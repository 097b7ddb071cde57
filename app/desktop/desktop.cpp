// The desktop program: the game in the host's window, the screen stretched to it, the virtual clock
// fed from the wall clock, and the window's mouse, keys and focus given to the game as the phone's.
#include "app/desktop/desktop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/desktop/frame_times.h"
#include "app/game_input.h"
#include "app/input/give_input.h"
#include "app/pointer_cursor.h"
#include "app/record/recorded_state.h"
#include "app/session.h"
#include "platform/host/desktop_window.h"
#include "platform/host/font_cache.h"
#include "platform/host/sdl_sound.h"
#include "platform/host/system_network.h"
#include "platform/host/system_url_opener.h"

namespace latchkey::app {

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
// The longest sleep between frames, so that the window stays responsive while the game waits.
constexpr platform::TimeMs kLongestSleepMs = 33;

// Gives one window event to the game, through `input` (which records it when a recording is on);
// false when the window was closed.
bool dispatch(const platform::WindowEvent& event, GameInput& input, PointerCursor& cursor) {
    const auto given = windowInput(event);
    if (!given) return false;
    input.give(*given);
    if (event.kind == platform::WindowEvent::Kind::PointerMove) cursor.moved(event.at);
    return true;
}

}  // namespace

int runDesktop(const Options& options) {
    std::string error;
    const auto video = platform::SdlVideo::start(error);
    if (!video) {
        std::cerr << "latchkey: " << error << "\n";
        return 1;
    }

    const auto dataDir = desktopDataDir(options);
    if (!ensureFolder(dataDir, error)) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    platform::SystemNetwork network;
    platform::SystemUrlOpener urls;
    platform::LateSoundPlayer sound;
    auto session = Session::create(options, dataDir, HostServices{network, urls, sound}, error);
    if (!session) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    sound.attach(std::make_unique<platform::SdlSoundPlayer>(session->art().sounds));
    std::unique_ptr<PlayRecorder> recorder;
    if (options.recordFile && !(recorder = startRecording(options, *session, error))) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    GameInput input(*session, recorder.get());

    const auto window = platform::DesktopWindow::open("Latchkey", kWindowWidth, kWindowHeight, error);
    if (!window) {
        std::cerr << "latchkey: " << error << "\n";
        return 1;
    }
    auto fonts = platform::FontCache::openDejaVuSans(error);
    if (!fonts) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    window->useFonts(std::move(fonts));
    auto networkPoll = std::make_unique<platform::RepeatingTimer>(
        session->loop(), platform::SystemNetwork::kPollPeriodMs, [&network] { network.pollNow(); });
    networkPoll->start();
    // A save the disk refuses is said on standard error by the store; the title tells the player too,
    // until a save works again.
    session->stores().saveHealth().changed.connect([&window](bool failing) {
        window->setTitle(failing ? "Latchkey \u2014 progress not saved (see the terminal)" : "Latchkey");
    });
    // A second copy on one data folder saves nothing, from the start: the title says so for good.
    if (!session->stores().notWrittenBecause().empty())
        window->setTitle("Latchkey \u2014 progress not saved: another copy of the game holds the saves");
    session->start();
    window->presentFirstFrame(session->screen());  // before the clock starts: part of starting up
    reportFirstPresent();
    // What the screen may show is made after the first picture, which makes its own, and before the
    // clock starts: the window shows the loader meanwhile rather than nothing.
    window->prepareTexts(session->art());
    window->prepareAllAhead(session->screen());

    using Clock = std::chrono::steady_clock;
    const auto startTime = Clock::now();
    auto sinceStart = [&startTime] {
        return static_cast<platform::TimeMs>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime).count());
    };
    const auto frameTimes = FrameTimes::fromEnvironment();
    PointerCursor cursor(*session);
    bool running = true;
    while (running && !session->app().exited()) {
        const auto passStart = Clock::now();
        const auto ticksBefore = session->loop().ticksRun();
        while (const auto event = window->nextEvent()) {
            if (!dispatch(*event, input, cursor)) running = false;
        }
        const auto elapsed = sinceStart();
        session->loop().advanceTo(elapsed);
        if (options.quitAfterMs && elapsed >= *options.quitAfterMs) running = false;

        const auto drawStart = Clock::now();
        const bool painted = window->present(session->screen());
        window->showCursor(cursor.look());
        if (frameTimes) {
            using Ms = std::chrono::duration<double, std::milli>;
            frameTimes->pass(elapsed, Ms(drawStart - passStart).count(), Ms(Clock::now() - drawStart).count(),
                             session->loop().ticksRun() - ticksBefore, painted);
        }

        const auto next = session->loop().nextTickTime();
        window->prepareBetweenFrames(session->screen(), static_cast<double>(next - sinceStart()));
        const auto now = sinceStart();
        if (next > now) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(next - now, kLongestSleepMs)));
    }
    input.finish();
    networkPoll.reset();
    session.reset();  // the game and its clips go before the window and its canvas
    return 0;
}

}  // namespace latchkey::app
