// Parses the command line into Options. Every option is given at most once; values follow their
// option as the next argument.
#include "app/options.h"

#include <charconv>
#include <set>
#include <string_view>
#include <vector>

namespace latchkey::app {
namespace {

// 2^40 ms is about 34 years. milliseconds() applies this bound to every number it reads, so the
// limits below cannot usefully be raised above it.
constexpr std::int64_t kMaxQuitAfterMs = std::int64_t{1} << 40;
constexpr std::int64_t kMaxLevel = 99;
constexpr std::int64_t kMaxEvents = std::int64_t{1} << 40;
constexpr std::int64_t kMaxStates = 100000000;

// The match is exact, case included; any other value gives nullopt, so that the caller can refuse
// it with a message of its own.
std::optional<bool> yesNo(std::string_view value, std::string_view yes, std::string_view no) {
    if (value == yes) return true;
    if (value == no) return false;
    return std::nullopt;
}

// Reads levels, event counts and state counts too; their callers narrow the range. The whole value
// must be digits: "12s" stops at the s and is refused, "+5" and " 5" do not parse, "-5" parses but
// is below 0, and a number too big for 64 bits comes back as an error.
std::optional<std::int64_t> milliseconds(std::string_view value) {
    std::int64_t ms = 0;
    const char* end = value.data() + value.size();
    const auto [at, ec] = std::from_chars(value.data(), end, ms);
    if (value.empty() || ec != std::errc() || at != end || ms < 0 || ms > kMaxQuitAfterMs) return std::nullopt;
    return ms;
}

// Takes the full unsigned 64-bit range, 0 included, which is why it does not go through
// milliseconds(). A minus sign does not parse for an unsigned type, so "-1" is refused instead of
// wrapping round.
std::optional<std::uint64_t> seed(std::string_view value) {
    std::uint64_t n = 0;
    const char* end = value.data() + value.size();
    const auto [at, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || at != end) return std::nullopt;
    return n;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string usageLine() {
    return "usage: latchkey [--headless --script FILE] [--data-dir DIR] [--android yes|no] [--art DIR]... "
           "[--levels DIR] [--ads fill|nofill] [--link-opener yes|no] [--strict] [--quit-after MS] [--record FILE] [--solve K [--dead-ends [--all-orders]] [--max-states N] [--out FILE]] "
           "[--headless --monkey SEED --events N [--level K] [--from FILE] [--out FILE]] [--help]";
}

// The defaults named here are plain text, so a changed default in Options must be changed here as
// well. A new option needs a line here, a place in usageLine and its handling in parseOptions.
std::string helpText() {
    return usageLine() +
           "\n"
           "  --headless          run without a window, driven by a scenario file\n"
           "  --script FILE       the scenario file to run (with --headless); - reads standard input\n"
           "  --data-dir DIR      where the save slots live\n"
           "  --android yes|no    whether the game runs as on Android, ads included (default yes)\n"
           "  --art DIR           the art folder (several --art folders load as one art)\n"
           "  --levels DIR        the folder of the level sheets (level1/, level2/, ...; default: the one built in)\n"
           "  --ads fill|nofill   whether the simulated ad networks fill requests (default fill)\n"
           "  --link-opener yes|no  with --headless: whether the machine has a link opener (default yes); with\n"
           "                      no, links are recorded as before and the game shows them as unopened\n"
           "  --strict            with --headless: stop at the first diagnostic, as a failure\n"
           "  --quit-after MS     close the window after MS milliseconds\n"
           "  --record FILE       write the play in the window to FILE as a scenario that replays it headless\n"
           "  --solve K           search level K for the shortest way to its result page\n"
           "  --dead-ends         with --solve: search every state and report those that cannot finish\n"
           "  --all-orders        with --dead-ends: every order of independent steps searched, not one\n"
           "  --max-states N      with --solve: stop the search after N states (default 30000, with\n"
           "                      --dead-ends 400000)\n"
           "  --out FILE          with --solve: where the solution's scenario goes; with --monkey: where a\n"
           "                      failure's shrunk scenario goes (default monkey-SEED.scn)\n"
           "  --monkey SEED       with --headless: random play from the seed, checking the game after every event\n"
           "  --events N          with --monkey: how many events to play\n"
           "  --level K           with --monkey: start in level K's first room (default: at launch)\n"
           "  --from FILE         with --monkey: start each run by playing the scenario FILE's first lines,\n"
           "                      how many chosen by the seed, so that random play starts deep in a level\n"
           "  --help              print this help\n";
}

// Works in three passes: a look for --help, then each option with its value, then the rules
// between options. The first problem found is the one reported. The views point into argv, and
// what is kept is copied into Options.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    Options options;
    options.artDirs = {LATCHKEY_DEFAULT_ART_DIR};
    // Looked for before anything is parsed, so help is given even when the rest would be refused,
    // and even where --help stands as another option's value.
    for (const auto arg : args) {
        if (arg == "--help") {
            options.help = true;
            return {options, {}};
        }
    }

    auto refuse = [](std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; };
    // Holds the options met so far. For --art it is filled in that option's own branch, where it
    // marks the first folder.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--headless" || option == "--strict" || option == "--dead-ends" || option == "--all-orders") {
            // insert gives false in `second` when the name was there already, so one call both
            // checks and records.
            if (!seen.insert(option).second) return refuse(std::string(option) + " is given twice");
            (option == "--headless"     ? options.headless
             : option == "--strict"     ? options.strict
             : option == "--dead-ends"  ? options.deadEnds
                                        : options.allOrders) = true;
            continue;
        }
        // A name added here needs a branch of its own below, because the last else treats whatever
        // is left as --quit-after.
        const bool takesValue = option == "--script" || option == "--data-dir" || option == "--android" ||
                                option == "--art" || option == "--levels" || option == "--ads" ||
                                option == "--quit-after" || option == "--record" || option == "--solve" ||
                                option == "--out" ||
                                option == "--link-opener" || option == "--monkey" || option == "--events" ||
                                option == "--level" || option == "--from" || option == "--max-states";
        if (!takesValue) return refuse("unknown option " + quoted(option));
        // Several art folders make one art (a game's and a test's); every other option is given once.
        if (option != "--art" && !seen.insert(option).second) return refuse(std::string(option) + " is given twice");
        // Without this check an option at the end of the line would read past the arguments.
        if (i + 1 >= args.size()) return refuse(std::string(option) + " needs a value");
        // The next argument is taken as it stands, even if it looks like an option: `--script
        // --strict` names a file called --strict. Moving `i` on keeps the value from being read as
        // an option.
        const std::string_view value = args[++i];

        if (option == "--script") {
            // An empty name must not get through, since the checks at the end read an empty script
            // as --script not given.
            if (value.empty()) return refuse("--script needs a file name");
            options.script = value;
        } else if (option == "--data-dir") {
            if (value.empty()) return refuse("--data-dir needs a folder");
            options.dataDir = std::filesystem::path(value);
        } else if (option == "--art") {
            if (value.empty()) return refuse("--art needs a folder");
            // The first --art replaces the built-in folder and later ones add to it: none leaves
            // the default, while `--art a --art b` gives a and b in that order.
            if (seen.insert(option).second) options.artDirs.clear();
            options.artDirs.emplace_back(value);
        } else if (option == "--levels") {
            if (value.empty()) return refuse("--levels needs a folder");
            options.levelsDir = std::filesystem::path(value);
        } else if (option == "--record") {
            if (value.empty()) return refuse("--record needs a file name");
            options.recordFile = std::filesystem::path(value);
        } else if (option == "--android") {
            const auto android = yesNo(value, "yes", "no");
            if (!android) return refuse("--android takes yes or no, not " + quoted(value));
            options.android = *android;
        } else if (option == "--ads") {
            const auto fill = yesNo(value, "fill", "nofill");
            if (!fill) return refuse("--ads takes fill or nofill, not " + quoted(value));
            options.adsFill = *fill;
        } else if (option == "--link-opener") {
            const auto opener = yesNo(value, "yes", "no");
            if (!opener) return refuse("--link-opener takes yes or no, not " + quoted(value));
            options.linkOpener = *opener;
        } else if (option == "--solve") {
            const auto level = milliseconds(value);
            // milliseconds() lets 0 and numbers above 99 through, so the level's range is checked
            // here. It also makes the cast to int fit.
            if (!level || *level < 1 || *level > kMaxLevel) return refuse("--solve takes a level number, not " + quoted(value));
            options.solveLevel = static_cast<int>(*level);
        } else if (option == "--monkey") {
            options.monkeySeed = seed(value);
            // Tested for presence and not for its value, because 0 is a valid seed.
            if (!options.monkeySeed) return refuse("--monkey takes a seed (a whole number), not " + quoted(value));
        } else if (option == "--events") {
            const auto events = milliseconds(value);
            // At least 1, because monkeyEvents at 0 stands for --events not given in the checks
            // below.
            if (!events || *events < 1 || *events > kMaxEvents)
                return refuse("--events takes a number of events (1 or more), not " + quoted(value));
            options.monkeyEvents = *events;
        } else if (option == "--level") {
            const auto level = milliseconds(value);
            if (!level || *level < 1 || *level > kMaxLevel) return refuse("--level takes a level number, not " + quoted(value));
            options.monkeyLevel = static_cast<int>(*level);
        } else if (option == "--max-states") {
            const auto states = milliseconds(value);
            // The upper bound also keeps the cast to size_t from losing digits where that type has
            // 32 bits.
            if (!states || *states < 1 || *states > kMaxStates)
                return refuse("--max-states takes a number of states (1 or more), not " + quoted(value));
            options.solveMaxStates = static_cast<std::size_t>(*states);
        } else if (option == "--from") {
            if (value.empty()) return refuse("--from needs a scenario file");
            options.monkeyFrom = std::filesystem::path(value);
        } else if (option == "--out") {
            // solveOut left empty means that no --out was given; the monkey then names the file
            // after its seed.
            if (value.empty()) return refuse("--out needs a file name");
            options.solveOut = value;
        } else {
            const auto ms = milliseconds(value);
            if (!ms) return refuse("--quit-after takes a whole number of milliseconds, not " + quoted(value));
            // 0 is accepted and kept as a value, distinct from the option being absent.
            options.quitAfterMs = ms;
        }
    }

    // The rules between options wait until all are read, so the order on the command line does not
    // matter. The order of the checks does: it decides which message a line with several problems
    // gets.
    const bool monkey = options.monkeySeed.has_value();
    if (monkey && !options.script.empty()) return refuse("--monkey plays by itself, without --script");
    if (monkey && !options.headless) return refuse("--monkey needs --headless");
    // parseOptions gives runMonkey a seed only together with --headless and an event count of at
    // least 1.
    if (monkey && options.monkeyEvents == 0) return refuse("--monkey needs --events N");
    // One message covers three options and names the first that is present, in the order --level,
    // --from, --events.
    if (!monkey && (options.monkeyEvents > 0 || options.monkeyLevel || options.monkeyFrom))
        return refuse(std::string(options.monkeyLevel ? "--level" : options.monkeyFrom ? "--from" : "--events") +
                      " needs --monkey SEED");
    // A headless run needs something to drive it, either a script or the monkey.
    if (options.headless && options.script.empty() && !monkey) return refuse("--headless needs --script FILE");
    if (!options.headless && !options.script.empty()) return refuse("--script needs --headless");
    if (!options.headless && options.strict) return refuse("--strict is for --headless");
    // Tests whether the option was given, so `--quit-after 0` is refused with --headless too.
    if (options.headless && options.quitAfterMs) return refuse("--quit-after is for the window, not --headless");
    if (options.headless && options.recordFile) return refuse("--record is for the window, not --headless");
    // Only `no` can be noticed here, since `yes` leaves the field at its default.
    if (!options.headless && !options.linkOpener) return refuse("--link-opener is for --headless");
    if (!options.solveLevel && options.deadEnds) return refuse("--dead-ends needs --solve K");
    // With the check above, this makes --all-orders need --solve as well.
    if (!options.deadEnds && options.allOrders) return refuse("--all-orders needs --dead-ends");
    if (!options.solveLevel && options.solveMaxStates) return refuse("--max-states needs --solve K");
    // The one option shared by the two modes, so either of them is enough.
    if (!options.solveLevel && !monkey && !options.solveOut.empty()) return refuse("--out needs --solve K or --monkey SEED");
    // This also keeps --solve and --monkey apart: the monkey has to have --headless, which is
    // refused here. --script is kept out the same way.
    if (options.solveLevel && (options.headless || options.quitAfterMs))
        return refuse("--solve runs by itself, without --headless or --quit-after");
    return {options, {}};
}

}  // namespace latchkey::app
