// What a start costs, measured from outside as a player's device pays it: the game's program run as a
// child process, timed from its exec to its exit and read for its peak memory (the kernel's high-water
// mark of its resident set), against a bare SDL program built beside it (bench/floor/bare_sdl.cpp) in
// the same run. And a level's walkthrough played headless whole: how much of it is start-up, and how
// many times faster than real time the game's clock runs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace {

using latchkey::bench::ChildRun;
using latchkey::bench::median;
using latchkey::bench::runChild;
using latchkey::bench::Scratch;
namespace fs = std::filesystem;

// The headless program started, run to its first rest and ended (a scenario of `wait 0`), against the
// bare SDL program making and clearing its picture; game and floor take turns, so both see the same
// machine.
void BM_HeadlessStartAgainstTheFloor(benchmark::State& state) {
    Scratch scratch;
    const std::string script = scratch.write("start.scn", "wait 0\n");
    const std::vector<std::string> game{LATCHKEY_BINARY, "--headless", "--script", script, "--data-dir",
                                        scratch.dir().string()};
    const std::vector<std::string> floor{LATCHKEY_BARE_SDL, "headless"};
    latchkey::bench::AgainstTheFloor figures;
    for (auto _ : state) {
        const ChildRun base = runChild(floor);
        const ChildRun run = runChild(game);
        if (!base.ok || !run.ok) {
            state.SkipWithError(!run.ok ? "the game's headless start failed" : "the bare SDL program failed");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000.0);
        figures.add(run.wallMs, base.wallMs, run.peakMb, base.peakMb);
    }
    figures.report(state, "ms", "time_x_floor");
}
BENCHMARK(BM_HeadlessStartAgainstTheFloor)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The game's clock time a scenario waits for (its `wait` commands; drags and taps add a little more).
double waitedMs(const std::string& scenario) {
    std::ifstream in(scenario);
    std::string line;
    double total = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        double ms = 0;
        if (words >> command && command == "wait" && words >> ms) total += ms;
    }
    return total;
}

// Level K's walkthrough played headless from launch to its result page: its wall time, the share of it
// the start takes, how many times faster than real time it plays, and its peak memory.
void BM_HeadlessWalkthrough(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string scenario = std::string(LATCHKEY_SOURCE_DIR) + "/tests/scenarios/level" + std::to_string(level) +
                                 "/walkthrough.scn";
    Scratch scratch;
    const std::string start = scratch.write("start.scn", "wait 0\n");
    std::vector<std::string> options;
    {
        std::ifstream in(scenario);
        std::string first;
        std::getline(in, first);
        const std::string marker = "# options: ";
        if (first.rfind(marker, 0) == 0) {
            std::istringstream words(first.substr(marker.size()));
            for (std::string word; words >> word;) options.push_back(word);
        }
    }
    const auto command = [&](const std::string& script) {
        std::vector<std::string> args{LATCHKEY_BINARY, "--headless", "--script", script, "--data-dir",
                                      scratch.dir().string()};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    };
    const double playedMs = waitedMs(scenario);
    std::vector<double> walkMs, startMs, peakMb;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(scratch.dir() / "saves", ec);
        const ChildRun begun = runChild(command(start));
        const ChildRun walk = runChild(command(scenario));
        if (!begun.ok || !walk.ok) {
            state.SkipWithError("the walkthrough did not pass");
            return;
        }
        state.SetIterationTime(walk.wallMs / 1000.0);
        walkMs.push_back(walk.wallMs);
        startMs.push_back(begun.wallMs);
        peakMb.push_back(walk.peakMb);
    }
    state.counters["walk_ms"] = median(walkMs);
    state.counters["start_share"] = median(startMs) / median(walkMs);
    state.counters["x_real_time"] = playedMs / median(walkMs);
    state.counters["peak_MB"] = median(peakMb);
}
BENCHMARK(BM_HeadlessWalkthrough)->DenseRange(1, 3)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
