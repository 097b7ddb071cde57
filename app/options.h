// The command line of the latchkey program: the window by default, or a headless scenario run. Parsed
// by a pure function so that every option and every refusal can be checked in a table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace latchkey::app {

struct Options {
    bool headless = false;
    std::string script;                           // the scenario file as given, "-" for standard input
    bool strict = false;                          // the headless run stops at the first diagnostic
    std::optional<std::filesystem::path> dataDir;  // where the save slots live; absent: the default
    bool android = true;                          // what the "running on Android" test answers
    std::vector<std::filesystem::path> artDirs;    // the art folders, loaded as one art
    std::optional<std::filesystem::path> levelsDir;  // the level sheets' folder; absent: the one built in
    bool adsFill = true;                          // whether the simulated ad SDKs fill requests
    bool linkOpener = true;                       // headless: whether the simulated machine can open links
    std::optional<std::int64_t> quitAfterMs;      // the window closes by itself after this long
    std::optional<std::filesystem::path> recordFile;  // the window writes the play here as a scenario file
    std::optional<int> solveLevel;                // --solve K: search level K instead of playing
    bool deadEnds = false;                        // with --solve: cover every state, report dead ends
    bool allOrders = false;                       // with --dead-ends: no reduction of independent orders
    std::optional<std::size_t> solveMaxStates;    // with --solve: the search stops after this many states
    std::string solveOut;                         // with --solve: the solution's scenario file; with
                                                  // --monkey: where a failure's scenario goes
    std::optional<std::uint64_t> monkeySeed;      // --monkey SEED: random play from this seed (with --headless)
    std::int64_t monkeyEvents = 0;                // with --monkey: how many events to play
    std::optional<int> monkeyLevel;               // with --monkey: play from this level's first room
    std::optional<std::filesystem::path> monkeyFrom;  // with --monkey: each run starts partway through this scenario
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // absent when the command line is refused
    std::string error;               // what is wrong, without the program's name
};

// Reads argv[1..argc-1]. `--help` anywhere wins over everything else.
ParsedOptions parseOptions(int argc, const char* const* argv);

// One line: how the program is called.
std::string usageLine();
// What --help prints: the usage line and one line per option.
std::string helpText();

}  // namespace latchkey::app
