// The monkey's command: plays the events in runs of the game, each from launch (or the level's first
// room), checks after each event, and on a break shrinks the run, writes its scenario and checks that
// the scenario replays to the break.
#include "app/monkey/monkey.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/monkey/shrink.h"
#include "app/scenario/error.h"
#include "app/scenario/runner.h"

namespace latchkey::app {
namespace {

// A run of the game ends after this many events, and a new one starts from launch: play gets back
// to the level's start often, and a break is shrunk from at most this many events.
constexpr std::size_t kRunEvents = 2000;
// Started partway through a scenario, runs are shorter, so that play starts from many of its points.
constexpr std::size_t kRunEventsFromScenario = 200;
constexpr int kMaxShrinkReplays = 400;

std::string joined(const auto& values, auto show) {
    std::string out;
    for (const auto& value : values) out += (out.empty() ? "" : " ") + show(value);
    return out.empty() ? "none" : out;
}

void reportDepth(const InvariantWatch& watch, std::ostream& out) {
    for (const auto& [level, depth] : watch.depth()) {
        if (level == "none") continue;
        out << "  " << level << ": at most " << depth.mostFlags << " of " << depth.flagCount << " flags set; rooms "
            << joined(depth.rooms, [](const std::string& r) { return r; }) << "; close-ups "
            << joined(depth.closeUps, [](int k) { return std::to_string(k); }) << "; result page "
            << (depth.resultPage ? "reached" : "not reached") << '\n';
    }
}

std::string replayOptions(const Options& options) {
    std::string text = std::string("--android ") + (options.android ? "yes" : "no");
    if (options.artDirs.size() != 1 || options.artDirs[0] != std::filesystem::path(LATCHKEY_DEFAULT_ART_DIR))
        for (const auto& dir : options.artDirs) text += " --art " + dir.string();
    return text;
}

std::string scenarioText(const Options& options, const std::vector<std::string>& entry, const ShrinkResult& shrunk,
                         std::uint64_t seed, std::size_t runEvent, std::size_t playEvent, std::size_t runSize) {
    // The options first, where the scenario tests read them.
    std::string text = "# options: " + replayOptions(options) + "\n";
    text += "# The monkey found a break: " + shrunk.found.invariant + ": " + shrunk.found.detail + "\n";
    text += "# seed " + std::to_string(seed) + ", event " + std::to_string(playEvent) + " of the play (" +
            std::to_string(runEvent) + " of its run), shrunk from " + std::to_string(runSize) + " to " +
            std::to_string(shrunk.events.size()) + " events\n";
    for (const std::string& line : entry) text += line + "\n";
    for (std::size_t e = 0; e < shrunk.events.size(); ++e) {
        text += "# event " + std::to_string(e + 1) + ": " + shrunk.events[e].kind + "\n";
        for (const std::string& line : shrunk.events[e].lines) text += line + "\n";
    }
    if (shrunk.found.expectLine.empty())
        text += "# no query says this break; the replay ends where it shows\n";
    else
        text += shrunk.found.expectLine + "\n";
    return text;
}

// What `--headless --script` gives for the text: the status and its message.
int replayScenario(const Options& options, const std::string& text, const std::string& name, std::string& message) {
    std::string error;
    auto driver = GameDriver::start(options, error);
    if (!driver) {
        message = error;
        return kScriptError;
    }
    std::istringstream script(text);
    std::ostringstream err;
    const int status = runScenario(script, name, driver->context(), err);
    message = err.str();
    if (!message.empty() && message.back() == '\n') message.pop_back();
    return status;
}

}  // namespace

int runMonkey(const Options& given, std::ostream& out, std::ostream& err) {
    const Options& options = given;
    const std::uint64_t seed = *options.monkeySeed;
    const auto total = static_cast<std::size_t>(options.monkeyEvents);
    const auto started = std::chrono::steady_clock::now();
    RandomPlayer player(seed, options.monkeyLevel);
    InvariantWatch watch;
    std::size_t played = 0;
    std::size_t runs = 0;
    std::size_t refused = 0;
    std::size_t exits = 0;
    // With --from: the scenario's lines, and a generator of its own for where each run leaves them, so
    // that the events a seed plays do not depend on the file.
    std::vector<std::string> from;
    MonkeyRandom cuts(seed ^ 0x5bd1e995u);
    std::size_t deepestCut = 0;
    if (options.monkeyFrom) {
        std::ifstream file(*options.monkeyFrom, std::ios::binary);
        for (std::string line; file && std::getline(file, line);) from.push_back(line);
        if (!file.eof()) {
            err << "latchkey: cannot read " << options.monkeyFrom->string() << '\n';
            return 2;
        }
    }

    while (played < total) {
        std::string error;
        auto driver = GameDriver::start(options, error);
        if (!driver) {
            err << "latchkey: " << error << '\n';
            return 2;
        }
        if (options.monkeyFrom) {
            const std::size_t cut = cuts.below(from.size() + 1);
            deepestCut = std::max(deepestCut, cut);
            if (!playScenarioStart(*driver, from, cut, error)) {
                err << "latchkey: " << options.monkeyFrom->string() << ": " << error << '\n';
                return 2;
            }
        } else if (!enterLevel(*driver, options.monkeyLevel)) {
            err << "latchkey: the monkey cannot get into level " << *options.monkeyLevel << "'s first room\n";
            return 2;
        }
        ++runs;
        const std::vector<std::string> entry = driver->record();
        driver->clearRecord();
        watch.restart();
        std::vector<MonkeyEvent> events;
        const std::size_t runEvents = options.monkeyFrom ? kRunEventsFromScenario : kRunEvents;
        while (played < total && events.size() < runEvents && !driver->session().app().exited()) {
            MonkeyEvent event;
            try {
                event = player.play(*driver);
            } catch (const ScriptError&) {
                // An input the game could not take as chosen: the run cannot be replayed past it.
                ++refused;
                break;
            }
            driver->clearRecord();
            ++played;
            events.push_back(std::move(event));
            const auto found = watch.afterEvent(*driver, events.back().kind);
            if (driver->session().app().exited()) ++exits;
            if (!found) continue;

            out << "monkey: seed " << seed << ", event " << played << " (" << events.size() << " of run " << runs
                << "): " << found->invariant << ": " << found->detail << '\n';
            out.flush();
            const std::size_t runSize = events.size();
            const ShrinkResult shrunk = shrinkEvents(options, entry, std::move(events), *found, kMaxShrinkReplays);
            const std::filesystem::path file =
                options.solveOut.empty() ? "monkey-" + std::to_string(seed) + ".scn" : options.solveOut;
            const std::string text = scenarioText(options, entry, shrunk, seed, runSize, played, runSize);
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
            stream << text;
            stream.close();
            if (!stream) {
                err << "latchkey: cannot write " << file.string() << '\n';
                return 2;
            }
            std::string message;
            const int status = replayScenario(options, text, file.string(), message);
            out << "monkey: shrunk to " << shrunk.events.size() << " events in " << shrunk.replays << " replays; written to "
                << file.string() << "; replay with: latchkey --headless --script " << file.string() << ' '
                << replayOptions(options) << '\n';
            out << "monkey: its replay " << (status == kExpectFailed ? "fails as the break does: " + message
                                             : status == kScenarioPassed ? std::string("runs to the break")
                                                                          : "FAILS to run: " + message)
                << '\n';
            reportDepth(watch, out);
            return status == kScriptError ? 2 : 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "monkey: seed " << seed << ": " << played << " events in " << runs << " runs of the game, " << seconds << " s ("
        << (seconds > 0 ? static_cast<long long>(played / seconds) : 0) << " events/s)";
    out << ", " << exits << " ended by the app's exit";
    if (options.monkeyFrom)
        out << ", each begun by up to " << deepestCut << " of the " << from.size() << " lines of "
            << options.monkeyFrom->string();
    if (refused > 0) out << ", " << refused << " by an input the game could not take";
    out << "; no invariant broken\n";
    reportDepth(watch, out);
    return 0;
}

}  // namespace latchkey::app
