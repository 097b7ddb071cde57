// What the desktop window's start costs, measured from outside against a bare SDL window of the same
// size (bench/floor/bare_sdl.cpp) in the same run: the time from the exec to the first frame
// presented, and the peak memory of the game played into level 1's first room against the bare
// window held open. Needs a display (run under `xvfb-run -a`); without one the benchmarks skip.
// The room is reached with real X events (xdotool), at the points the headless runner gives.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_process.h"

namespace {

using latchkey::bench::Child;
using latchkey::bench::ChildRun;
using latchkey::bench::finishChild;
using latchkey::bench::median;
using latchkey::bench::runChild;
using latchkey::bench::Scratch;
using latchkey::bench::spawnChild;

bool noDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return false;
    state.SkipWithError("no DISPLAY: the window benchmarks run under a display (xvfb-run -a build/bench/latchkey_bench)");
    return true;
}

// The milliseconds from the child's spawn to the first present it printed (its first line of output).
std::optional<double> firstPresentMs(const ChildRun& run, long long startedNs) {
    std::istringstream lines(run.output);
    long long presentedNs = 0;
    if (!(lines >> presentedNs) || presentedNs < startedNs) return std::nullopt;
    return static_cast<double>(presentedNs - startedNs) / 1e6;
}

// The game's desktop window from its exec to its first frame presented (LATCHKEY_FIRST_PRESENT),
// closing after its first pass (--quit-after 0), against the bare SDL window's exec to its first present;
// each run's peak memory too (the start's, before any play).
void BM_WindowStartAgainstTheFloor(benchmark::State& state) {
    if (noDisplay(state)) return;
    Scratch scratch;
    const std::vector<std::string> game{LATCHKEY_BINARY, "--data-dir", scratch.dir().string(), "--quit-after", "0"};
    const std::vector<std::string> floor{LATCHKEY_BARE_SDL, "window"};
    latchkey::bench::AgainstTheFloor figures;
    for (auto _ : state) {
        Child base = spawnChild(floor, {}, true);
        const ChildRun baseRun = finishChild(base);
        Child started = spawnChild(game, {"LATCHKEY_FIRST_PRESENT=-"}, true);
        const long long gameStartedNs = started.startedNs;
        const ChildRun run = finishChild(started);
        const auto baseFirst = firstPresentMs(baseRun, base.startedNs);
        const auto gameFirst = firstPresentMs(run, gameStartedNs);
        if (!baseRun.ok || !run.ok || !baseFirst || !gameFirst) {
            state.SkipWithError(!run.ok || !gameFirst ? "the game's window did not start" : "the bare SDL window failed");
            return;
        }
        state.SetIterationTime(*gameFirst / 1000.0);
        figures.add(*gameFirst, *baseFirst, run.peakMb, baseRun.peakMb);
    }
    figures.report(state, "first_ms", "first_x_floor");
}
BENCHMARK(BM_WindowStartAgainstTheFloor)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The stage points (800 x 480) of the names the way into level 1's first room taps, as the headless
// runner finds them on the screen of that moment.
std::map<std::string, std::pair<int, int>> pointsIntoTheRoom(const Scratch& scratch) {
    const std::string probe = scratch.write("probe.scn",
                                            "wait 6000\nads close\nprint point play_btn\ntap play_btn\n"
                                            "print point next_btns\ntap next_btns\nprint point L1\ntap L1\nwait 2500\n"
                                            "print point @level/Play_level\ntap @level/Play_level\nwait 100\n"
                                            "expect label @level = a1\n");
    const ChildRun run = runChild({LATCHKEY_BINARY, "--headless", "--script", probe, "--data-dir",
                                   (scratch.dir() / "probe").string()},
                                  {}, true);
    std::map<std::string, std::pair<int, int>> points;
    if (!run.ok) return points;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, name, equals;
        int x = 0, y = 0;
        if (words >> word >> name >> equals >> x >> y && word == "point" && equals == "=") points[name] = {x, y};
    }
    return points;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Whether a line of the file starts with `line` (the recording may comment on it after).
bool fileHolds(const std::string& path, const std::string& line) {
    std::ifstream in(path);
    for (std::string got; std::getline(in, got);)
        if (got.starts_with(line)) return true;
    return false;
}

// The game's window played into level 1's first room (the loader, its interstitial closed, the play
// button, the level select, level 1, its start page) and closed there: its peak memory (VmHWM, as the
// kernel gives it for the ended child) against the bare SDL window held open a second.
void BM_WindowRoomMemoryAgainstTheFloor(benchmark::State& state) {
    if (noDisplay(state)) return;
    if (!runChild({"/usr/bin/xdotool", "version"}).ok) {
        state.SkipWithError("no /usr/bin/xdotool: the room is reached by X events");
        return;
    }
    Scratch scratch;
    const auto points = pointsIntoTheRoom(scratch);
    for (const char* name : {"play_btn", "next_btns", "L1", "@level/Play_level"}) {
        if (!points.contains(name)) {
            state.SkipWithError("the headless runner gave no point for the way into room a1");
            return;
        }
    }
    std::vector<double> gameMb, floorMb;
    int run = 0;
    for (auto _ : state) {
        const ChildRun base = runChild({LATCHKEY_BARE_SDL, "window", "1000"});
        const std::string recording = (scratch.dir() / ("play" + std::to_string(++run) + ".scn")).string();
        Child game = spawnChild({LATCHKEY_BINARY, "--data-dir", (scratch.dir() / ("data" + std::to_string(run))).string(),
                                 "--record", recording, "--quit-after", "120000"});
        std::string window;
        for (int i = 0; i < 600 && window.empty(); ++i) {
            window = firstLine(runChild({"/usr/bin/xdotool", "search", "--name", "^Latchkey$"}, {}, true).output);
            if (window.empty()) pause(0.1);
        }
        std::map<std::string, int> geometry;
        std::istringstream shell(runChild({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window}, {}, true).output);
        for (std::string line; std::getline(shell, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) geometry[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
        const int width = geometry["WIDTH"], height = geometry["HEIGHT"];
        const auto click = [&](int x, int y) {
            runChild({"/usr/bin/xdotool", "mousemove", "--window", window, std::to_string(x * width / 800),
                      std::to_string(y * height / 480), "click", "1"});
        };
        pause(6.5);  // the loader and its interstitial, on the wall clock
        for (int i = 0; i < 60 && !fileHolds(recording, "ads close"); ++i) {
            click(760, 40);  // the interstitial's close button
            pause(0.5);
        }
        for (const char* name : {"play_btn", "next_btns", "L1"}) {
            click(points.at(name).first, points.at(name).second);
            pause(0.3);
        }
        pause(3.75);  // the transition to the level's start page
        click(points.at("@level/Play_level").first, points.at("@level/Play_level").second);
        pause(2);  // in the room, what it makes between frames made
        if (game.pid > 0) kill(game.pid, SIGTERM);
        const ChildRun played = finishChild(game, true);
        if (!base.ok || !played.ok || !fileHolds(recording, "expect label @level = a1")) {
            state.SkipWithError(!base.ok ? "the bare SDL window failed" : "the window did not reach room a1");
            return;
        }
        state.SetIterationTime(played.wallMs / 1000.0);
        gameMb.push_back(played.peakMb);
        floorMb.push_back(base.peakMb);
    }
    state.counters["game_room_MB"] = median(gameMb);
    state.counters["floor_MB"] = median(floorMb);
    state.counters["memory_x_floor"] = median(gameMb) / median(floorMb);
}
BENCHMARK(BM_WindowRoomMemoryAgainstTheFloor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
