// The solver's command: runs the search, writes the scenario files, checks the solution by replaying
// it from launch in a fresh run, and reports what it covered.
#include "app/solver.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/scenario_runner.h"
#include "app/solver_explorer.h"

namespace latchkey::app {
namespace {

// Which states can still reach a finished one: backwards from the result pages.
std::vector<bool> canFinish(const std::vector<SolverNode>& nodes) {
    // Turns the successor lists round, so that one walk back from the finished states answers for
    // all states at once. With moves 0 to 1, 1 to 2 and 0 to 3, and only 2 finished, the walk
    // marks 2, 1 and 0, and 3 stays false.
    std::vector<std::vector<int>> into(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (const int to : nodes[n].successors) into[static_cast<std::size_t>(to)].push_back(static_cast<int>(n));
    std::vector<bool> reach(nodes.size(), false);
    std::vector<int> work;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].state.finished) {
            reach[n] = true;
            work.push_back(static_cast<int>(n));
        }
    while (!work.empty()) {
        const int n = work.back();
        work.pop_back();
        for (const int from : into[static_cast<std::size_t>(n)])
            if (!reach[static_cast<std::size_t>(from)]) {
                // Marked when queued, not when taken out, so a state enters the list once and
                // loops between states cannot keep the walk going.
                reach[static_cast<std::size_t>(from)] = true;
                work.push_back(from);
            }
    }
    return reach;
}

// Each header entry must be a single line, as "# " is put only at its start. The closing command
// comes last, so it checks the state the other lines have led to.
std::string scenarioText(const std::vector<std::string>& header, const std::vector<std::string>& lines,
                         const std::string& closing) {
    std::string text = "# options: --android no\n";
    for (const std::string& line : header) text += "# " + line + "\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + closing + "\n";
}

bool writeFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // Closed before the test, since buffered text may reach the disk only now; a failed open or
    // write shows in the stream's state as well.
    stream.close();
    if (stream) return true;
    err << "latchkey: cannot write " << file.string() << '\n';
    return false;
}

// Runs the scenario on a fresh run of the game, as `--headless --script` would.
int replay(const Options& options, const std::string& text, const std::string& name, std::ostream& err) {
    std::string error;
    // The driver starts anew and shares nothing with the search, so the script must reach its end
    // by its own lines alone.
    auto driver = GameDriver::start(options, error);
    if (!driver) {
        err << "latchkey: " << error << '\n';
        return kScriptError;
    }
    std::istringstream script(text);
    return runScenario(script, name, driver->context(), err);
}

std::filesystem::path deadEndFile(const std::filesystem::path& solution, std::size_t n) {
    // stem() drops only the last extension: level3.solution.scn with n = 2 gives
    // level3.solution.dead-end-2.scn in the same folder.
    std::filesystem::path file = solution;
    file.replace_filename(solution.stem().string() + ".dead-end-" + std::to_string(n) + ".scn");
    return file;
}

}  // namespace

// options.solveLevel must hold a value. Returns 0 when the level can be finished and the replay
// agrees; 1 for a level that is not playable, cannot be finished or, when dead ends are asked for,
// has some or was not fully searched; 2 when the search breaks, a file cannot be written or the
// replay fails.
int runSolver(const Options& given, std::ostream& out, std::ostream& err) {
    Options options = given;
    options.android = false;  // the phone's ads stay out of play; the scenarios say --android no
    const int level = *options.solveLevel;
    const auto started = std::chrono::steady_clock::now();

    Explorer explorer(options, level);
    ExploreLimits limits;
    // Dead ends can only be told from the whole graph, so asking for them keeps the search going
    // past the first finish.
    limits.stopAtFirstFinish = !options.deadEnds;
    limits.progress = &err;
    std::string error;
    if (!explorer.explore(limits, error)) {
        // A broken search is an error of the run and goes to `err`; a level that cannot be played
        // is a result and goes to `out`.
        if (explorer.broken()) {
            err << "latchkey: " << error << '\n';
            return 2;
        }
        out << "level " << level << ": not playable: " << error << '\n';
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& nodes = explorer.nodes();
    const auto& counts = explorer.counts();
    out << "level " << level << ": " << nodes.size() << " states visited, " << counts.actionsTried
        << " actions tried, " << counts.loads << " restores by Load, " << counts.replays << " with actions replayed, "
        << counts.freshRuns << " from launch; " << seconds << " s; "
        << (explorer.complete() ? "every reachable state covered" : "search stopped before covering every state")
        << '\n';
    for (const Finding& finding : explorer.findings())
        out << "  finding at state " << finding.node << " (" << nodes[static_cast<std::size_t>(finding.node)].state.summary
            << "): " << finding.what << '\n';

    int solution = -1;
    // Takes the first finished state in the explorer's order; the header's "shortest" holds only
    // while that order never puts a deeper state first.
    for (std::size_t n = 0; n < nodes.size() && solution < 0; ++n)
        if (nodes[n].state.finished) solution = static_cast<int>(n);
    int status = 0;
    // Chosen even when there is no solution, because the dead-end files take their names from it.
    const std::filesystem::path outFile =
        options.solveOut.empty() ? std::filesystem::path("level" + std::to_string(level) + ".solution.scn")
                                 : std::filesystem::path(options.solveOut);
    if (solution < 0) {
        out << "level " << level << ": cannot be finished: no reachable state shows the result page\n";
        status = 1;
    } else {
        const std::string text = scenarioText(
            {"Level " + std::to_string(level) + " from launch to its result page: the shortest way the solver found, " +
             std::to_string(nodes[static_cast<std::size_t>(solution)].depth) + " actions."},
            explorer.scenarioTo(solution), "expect label @level = FinalPage");
        if (!writeFile(outFile, text, err)) return 2;
        // Replays the text just written; the file stays in place when the replay fails, so it can
        // be looked into.
        const int replayed = replay(options, text, outFile.string(), err);
        out << "level " << level << ": finishable in " << nodes[static_cast<std::size_t>(solution)].depth
            << " actions; solution written to " << outFile.string() << "; its replay "
            << (replayed == kScenarioPassed ? "reaches the result page" : "FAILS") << '\n';
        if (replayed != kScenarioPassed) status = 2;
    }

    if (options.deadEnds) {
        const std::vector<bool> reach = canFinish(nodes);
        std::size_t deadEnds = 0;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            // A state that was not expanded has no known successors, so its lack of a way to the
            // end proves nothing; it is counted as unexplored further down instead.
            if (reach[n] || !nodes[n].expanded) continue;
            ++deadEnds;
            const SolverNode& node = nodes[n];
            // True where the last action lost the level: the parent could still finish. If A can
            // finish and leads to B, then C, both dead, two files are written but only B is
            // printed.
            const bool entry = node.parent >= 0 && reach[static_cast<std::size_t>(node.parent)];
            const std::filesystem::path file = deadEndFile(outFile, deadEnds);
            // With no result page to expect, the script closes on the state's own GME_TOPCOUNT,
            // taken as 0 when the slot lacks it.
            const std::string text = scenarioText(
                {"Level " + std::to_string(level) + ": a dead end; from here the result page cannot be reached.",
                 "The state: " + node.state.summary, "Reached by: " + node.reachedBy},
                explorer.scenarioTo(static_cast<int>(n)), "expect level GME_TOPCOUNT = " +
                    node.state.slot.value("GME_TOPCOUNT", platform::StoreValue(0)).dump());
            if (!writeFile(file, text, err)) return 2;
            if (entry)
                out << "  dead end " << file.string() << ": " << node.reachedBy << " -> " << node.state.summary << '\n';
        }
        std::size_t unexpanded = 0;
        for (const SolverNode& node : nodes) unexpanded += node.expanded ? 0 : 1;
        out << "level " << level << ": " << deadEnds << " dead-end states";
        if (unexpanded > 0) out << ", " << unexpanded << " states not explored";
        out << '\n';
        // max keeps a 2 from a failed replay while raising a 0 to 1.
        if (deadEnds > 0 || !explorer.complete() || unexpanded > 0) status = std::max(status, 1);
    }
    return status;
}

}  // namespace latchkey::app
