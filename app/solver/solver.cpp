// The solver's command: runs the search, writes the scenario files, checks the solution by replaying
// it from launch in a fresh run, and reports what it covered.
#include "app/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/scenario/runner.h"
#include "app/solver/explorer.h"
#include "app/solver/views.h"
#include "engine/progress/slot_keys.h"

namespace latchkey::app {
namespace {

constexpr std::size_t kDeadEndStates = 400000;
// The states played on from a search stopped early, to show which of its states can finish: at most
// this many times the states it searched (after 30,000 states about as many again: level 1 36,097
// more for its 30,009, the test level 28,869 for 30,002; after 5,000 the test level 11,054).
constexpr std::size_t kProofStatesPerSearched = 4;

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
    stream.close();
    if (stream) return true;
    err << "latchkey: cannot write " << file.string() << '\n';
    return false;
}

// Runs the scenario on a fresh run of the game, as `--headless --script` would.
int replay(const Options& options, const std::string& text, const std::string& name, std::ostream& err) {
    std::string error;
    auto driver = GameDriver::start(options, error);
    if (!driver) {
        err << "latchkey: " << error << '\n';
        return kScriptError;
    }
    std::istringstream script(text);
    return runScenario(script, name, driver->context(), err);
}

std::filesystem::path deadEndFile(const std::filesystem::path& solution, std::size_t n) {
    std::filesystem::path file = solution;
    file.replace_filename(solution.stem().string() + ".dead-end-" + std::to_string(n) + ".scn");
    return file;
}

// The shortest way to the result page over the kept edges, written and replayed: 0 when it replays,
// 1 when there is none, 2 when it does not play again.
int writeSolution(const Explorer& explorer, const ShortestWays& ways, const Options& options, int level,
                  const std::filesystem::path& outFile, std::ostream& out, std::ostream& err) {
    const auto& nodes = explorer.nodes();
    std::string error;
    int solution = -1;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].state.finished && ways.distance[n] >= 0 &&
            (solution < 0 || ways.distance[n] < ways.distance[static_cast<std::size_t>(solution)]))
            solution = static_cast<int>(n);
    int status = 0;
    if (solution < 0) {
        if (explorer.complete())
            out << "level " << level << ": cannot be finished: no reachable state shows the result page\n";
        else
            out << "level " << level << ": no way to the result page among the " << nodes.size() << " states searched\n";
        status = 1;
    } else {
        const int length = ways.distance[static_cast<std::size_t>(solution)];
        std::vector<std::string> lines;
        if (!explorer.scenarioTo(ways, solution, lines, error)) {
            err << "latchkey: the solution does not play again: " << error << '\n';
            return 2;
        }
        const std::string text = scenarioText(
            {"Level " + std::to_string(level) + " from launch to its result page: the shortest way over the states the solver found, " +
             std::to_string(length) + " actions."},
            lines, "expect label @level = FinalPage");
        if (!writeFile(outFile, text, err)) return 2;
        const int replayed = replay(options, text, outFile.string(), err);
        out << "level " << level << ": finishable in " << length << " actions; solution written to " << outFile.string()
            << "; its replay " << (replayed == kScenarioPassed ? "reaches the result page" : "FAILS") << '\n';
        if (replayed != kScenarioPassed) status = 2;
    }

    return status;
}

std::filesystem::path solutionFile(const Options& options, int level) {
    return options.solveOut.empty() ? std::filesystem::path("level" + std::to_string(level) + ".solution.scn")
                                    : std::filesystem::path(options.solveOut);
}

// A scenario from launch along the shortest way to a dead-end state, named after the solution file.
bool writeDeadEnd(const Explorer& explorer, const ShortestWays& ways, int n, std::size_t entry, const std::string& reachedBy,
                  const std::filesystem::path& outFile, int level, std::ostream& out, std::ostream& err) {
    const SolverNode& node = explorer.nodes()[static_cast<std::size_t>(n)];
    std::string error;
    std::vector<std::string> lines;
    if (!explorer.scenarioTo(ways, n, lines, error)) {
        err << "latchkey: the way to dead end " << n << " does not play again: " << error << '\n';
        return false;
    }
    const std::filesystem::path file = deadEndFile(outFile, entry);
    const std::string text = scenarioText(
        {"Level " + std::to_string(level) + ": a dead end; from here the result page cannot be reached.",
         "The state: " + node.state.summary, "Reached by: " + reachedBy,
         "The shortest way there the solver found: " + std::to_string(ways.distance[static_cast<std::size_t>(n)]) + " actions."},
        lines, std::string("expect level ") + engine::slotkeys::kOpenHotspot + " = " +
                   node.slot.value().value(engine::slotkeys::kOpenHotspot, platform::StoreValue(0)).dump());
    if (!writeFile(file, text, err)) return false;
    out << "  dead end " << file.string() << ": " << reachedBy << " -> " << node.state.summary << '\n';
    return true;
}

// The progress states where nothing more can be done short of the result page, by the hashes of
// their keys in order: the same line from a search of every order and from one reduced, and in every
// run, for comparing them. The hash only names a state for the report; the searches compare the keys
// in whole.
std::string endsLine(int level, const Explorer& explorer, const std::vector<int>& progressStates) {
    std::vector<std::size_t> ends;
    for (const int p : progressStates) ends.push_back(std::hash<std::string>{}(explorer.progressKey(p)));
    std::sort(ends.begin(), ends.end());
    std::ostringstream line;
    line << "level " << level << ": progress states where nothing more can be done: " << ends.size();
    for (const std::size_t end : ends) line << ' ' << std::hex << end << std::dec;
    line << '\n';
    return line.str();
}

// The answer of a search over progress states whose reduction held throughout.
int reportProgressSearch(const Explorer& explorer, const ProgressSearch& found, const Options& options, int level,
                         std::chrono::steady_clock::time_point started, std::ostream& out, std::ostream& err) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& nodes = explorer.nodes();
    const auto& counts = explorer.counts();
    out << "level " << level << ": " << found.progressStates << " progress states searched with every view of each ("
        << nodes.size() << " states found, " << counts.actionsTried << " actions tried); " << found.stepsFollowed
        << " steps followed, " << found.stepsLeft << " left for later by independence; " << seconds << " s\n";
    out << "level " << level << ": every step seen is explained by its part's footprint, progress only goes forward, "
        << "and the views of each progress state reach one another\n";
    const ShortestWays ways = explorer.shortestWays();
    const std::filesystem::path outFile = solutionFile(options, level);
    int status = writeSolution(explorer, ways, options, level, outFile, out, err);
    if (status == 2) return 2;
    // The step that made each dead end: the last along the way there from a state shown to finish.
    std::vector<bool> finished(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) finished[n] = nodes[n].state.finished;
    const std::vector<bool> reach = reachingAny(nodes, finished);
    std::size_t entry = 0;
    std::vector<int> ends;
    for (const int n : found.ends) {
        int into = n;
        for (int at = n; at > 0; at = ways.via[static_cast<std::size_t>(at)].to)
            if (!reach[static_cast<std::size_t>(ways.via[static_cast<std::size_t>(at)].to)]) into = ways.via[static_cast<std::size_t>(at)].to;
        const std::string madeBy = explorer.actions()[static_cast<std::size_t>(ways.via[static_cast<std::size_t>(into)].action)].what() +
                                   " -> " + nodes[static_cast<std::size_t>(into)].state.summary + "; at the end";
        if (!writeDeadEnd(explorer, ways, n, ++entry, madeBy, outFile, level, out, err)) return 2;
        ends.push_back(nodes[static_cast<std::size_t>(n)].progressState);
    }
    out << endsLine(level, explorer, ends);
    out << "level " << level << ": " << found.ends.size()
        << " dead ends (progress states where nothing more can be done short of the result page)";
    if (found.ends.empty()) out << ": every reachable state can still reach the result page";
    out << '\n';
    if (!found.ends.empty()) status = std::max(status, 1);
    return status;
}

}  // namespace

int runSolver(const Options& given, std::ostream& out, std::ostream& err) {
    Options options = given;
    options.android = false;  // the phone's ads stay out of play; the scenarios say --android no
    const int level = *options.solveLevel;
    const auto started = std::chrono::steady_clock::now();

    Explorer explorer(options, level);
    ExploreLimits limits;
    limits.stopAtFirstFinish = !options.deadEnds;
    // Covering every state of a level takes many more than finding one way through.
    if (options.deadEnds) limits.maxStates = kDeadEndStates;
    if (options.solveMaxStates) limits.maxStates = *options.solveMaxStates;
    // Every state is searched anyway: breadth first throughout, which keeps the ways replayed to
    // restore a state short; the shortest ways are worked out afterwards over what was found.
    if (options.deadEnds) limits.breadthFirstStates = limits.maxStates;
    limits.progress = &err;
    std::string error;
    if (options.deadEnds && !options.allOrders && !options.solveMaxStates) {
        Explorer progress(options, level);
        ProgressSearch found;
        if (!progress.searchProgressStates(limits, found, error)) {
            if (progress.broken()) {
                err << "latchkey: " << error << '\n';
                return 2;
            }
            out << "level " << level << ": not playable: " << error << '\n';
            return 1;
        }
        if (found.unsound.empty() && !found.stopped)
            return reportProgressSearch(progress, found, options, level, started, out, err);
        out << "level " << level << ": the search over progress states "
            << (found.stopped ? "reached the state limit" : "cannot decide: " + found.unsound) << " (after "
            << found.progressStates << " progress states, " << progress.nodes().size()
            << " states); every state searched instead\n";
    }
    if (!explorer.explore(limits, error)) {
        if (explorer.broken()) {
            err << "latchkey: " << error << '\n';
            return 2;
        }
        out << "level " << level << ": not playable: " << error << '\n';
        return 1;
    }
    // A search stopped early leaves most states it found undecided: play on from each towards the
    // result page, so that the answer says which of them can still finish.
    if (options.deadEnds && !explorer.complete()) explorer.proveSearched(limits, kProofStatesPerSearched * limits.maxStates);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& nodes = explorer.nodes();
    const auto& counts = explorer.counts();
    out << "level " << level << ": " << nodes.size() << " states visited, " << counts.actionsTried
        << " actions tried, " << counts.walks << " restores by known actions, " << counts.loads << " by Load, " << counts.replays << " with actions replayed, "
        << counts.freshRuns << " from launch; " << seconds << " s; "
        << (explorer.complete() ? "every reachable state covered" : "search stopped before covering every state")
        << '\n';
    const ViewGroups views = groupViews(nodes);
    out << "level " << level << ": " << views.progressStates << " progress states among them; ";
    if (views.split == 0)
        out << "the views searched of each can all be reached from one another without a change of progress\n";
    else
        out << views.split << " of them with views that cannot all be reached from one another\n";
    for (const Finding& finding : explorer.findings())
        out << "  finding at state " << finding.node << " (" << nodes[static_cast<std::size_t>(finding.node)].state.summary
            << "): " << finding.what << '\n';

    const ShortestWays ways = explorer.shortestWays();
    // The states that can reach the result page along the kept edges: what both the dead ends and
    // the states shown to finish are read from.
    std::vector<bool> finished(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) finished[n] = nodes[n].state.finished;
    const std::vector<bool> reach = reachingAny(nodes, finished);
    auto actionTo = [&](int n) {
        return explorer.actions()[static_cast<std::size_t>(ways.via[static_cast<std::size_t>(n)].action)].what();
    };
    if (!explorer.complete()) {
        // Every state nearer the start than the nearest one not searched (all its actions tried) has
        // been searched, and so has every state it leads to been found.
        int nearestOpen = -1;
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (!nodes[n].expanded && (nearestOpen < 0 || ways.distance[n] < nearestOpen)) nearestOpen = ways.distance[n];
        if (nearestOpen > 0)
            out << "level " << level << ": every state up to " << nearestOpen - 1 << " actions from the start searched\n";
        if (options.deadEnds) {
            const std::size_t searched = explorer.searchedStates();
            const auto shownToFinish = static_cast<std::size_t>(
                std::count(reach.begin(), reach.begin() + static_cast<std::ptrdiff_t>(searched), true));
            out << "level " << level << ": ";
            if (shownToFinish == searched)
                out << "every one of the " << searched << " states the search found can still reach the result page";
            else
                out << shownToFinish << " of the " << searched << " states the search found shown to reach the result page";
            out << " (" << nodes.size() - searched << " states more played on the ways there)";
            // Every state within one action of those searched was found: none of them is a dead end.
            if (shownToFinish == searched && nearestOpen > 0) out << ": no dead end within " << nearestOpen << " actions of the start";
            out << '\n';
        }
    }
    const std::filesystem::path outFile = solutionFile(options, level);
    int status = writeSolution(explorer, ways, options, level, outFile, out, err);
    if (status == 2) return 2;

    if (options.deadEnds) {
        std::vector<bool> unsearched(nodes.size());
        for (std::size_t n = 0; n < nodes.size(); ++n) unsearched[n] = !nodes[n].expanded;
        // A state is a dead end only when everything it leads to has been searched.
        const std::vector<bool> undecided = reachingAny(nodes, unsearched);
        std::size_t deadEnds = 0;
        std::set<std::size_t> deadProgress;
        std::size_t entries = 0;
        std::size_t open = 0;
        std::string listing;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            if (reach[n]) continue;
            if (undecided[n]) {
                ++open;
                continue;
            }
            ++deadEnds;
            deadProgress.insert(views.group[n]);
            const SolverNode& node = nodes[n];
            const int before = ways.via[n].to;
            const std::string reachedBy = actionTo(static_cast<int>(n));
            listing += std::to_string(n) + ": " + node.state.summary + "; reached from state " + std::to_string(before) +
                       " by " + reachedBy + "\n";
            // A scenario for each way into the dead region: the first step after which nothing
            // finishes, along the shortest way to it.
            const bool entry = before >= 0 && reach[static_cast<std::size_t>(before)];
            if (!entry) continue;
            if (!writeDeadEnd(explorer, ways, static_cast<int>(n), ++entries, reachedBy, outFile, level, out, err)) return 2;
        }
        if (deadEnds > 0) {
            std::filesystem::path file = outFile;
            file.replace_filename(outFile.stem().string() + ".dead-ends.txt");
            if (!writeFile(file, listing, err)) return 2;
            out << "  every dead-end state is listed in " << file.string() << '\n';
        }
        if (explorer.complete()) {
            // The progress states none of whose views has a step out of them.
            std::vector<bool> leaves(views.progressStates, false);
            std::vector<bool> terminal(views.progressStates, true);
            std::vector<int> progressOf(views.progressStates, 0);
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                const std::size_t g = views.group[n];
                progressOf[g] = nodes[n].progressState;
                if (nodes[n].state.finished || nodes[n].state.ending) terminal[g] = false;
                for (const SolverEdge& edge : nodes[n].edges)
                    if (views.group[static_cast<std::size_t>(edge.to)] != g) leaves[g] = true;
            }
            std::vector<int> ends;
            for (std::size_t g = 0; g < views.progressStates; ++g)
                if (terminal[g] && !leaves[g]) ends.push_back(progressOf[g]);
            out << endsLine(level, explorer, ends);
        }
        out << "level " << level << ": " << deadEnds << " dead-end states (" << deadProgress.size() << " progress states), "
            << entries << " ways into them";
        if (open > 0) out << "; " << open << " states undecided (the search did not reach all they lead to)";
        out << '\n';
        if (deadEnds > 0 || open > 0) status = std::max(status, 1);
    }
    return status;
}

}  // namespace latchkey::app
