// The command line, as a table: each row a command line and the options it gives, or the refusal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace latchkey::app {
namespace {

// One parsed command line as plain values, with the defaults that a run without arguments must
// give. A row therefore states only what its own arguments change, and every other field checks
// that nothing else moved. The test compares the fields one by one, so a new field here checks
// nothing until a comparison is added there.
struct Expected {
    bool headless = false;
    std::string script;
    bool strict = false;
    // Absent when the option is not given, which is a different result from an empty folder name:
    // `--data-dir ""` is refused. Kept as text, while the parsed option is compared through its
    // string().
    std::optional<std::string> dataDir;
    bool android = true;
    // The default comes from the build. Folders given with --art take its place instead of joining
    // it, and keep their order: `--art /a --art /b` gives {"/a", "/b"}.
    std::vector<std::string> artDirs = {LATCHKEY_DEFAULT_ART_DIR};
    std::optional<std::string> levelsDir;
    bool adsFill = true;
    // Can become false only in a headless run. The window accepts `--link-opener yes`, which
    // changes nothing, but refuses `no`.
    bool linkOpener = true;
    // Absent means no limit was asked for. The value is a whole number of milliseconds, so "-1"
    // and "5s" are both refused.
    std::optional<std::int64_t> quitAfterMs;
    std::optional<std::string> recordFile;
    std::optional<int> solveLevel;
    bool deadEnds = false;
    bool allOrders = false;
    // Absent when no cap is given. A given cap is 1 or more, so 0 never arrives here as a way of
    // saying "no cap".
    std::optional<std::size_t> solveMaxStates;
    // Holds the --out file of either kind of run, --solve or --monkey, and stays empty when --out
    // is not given.
    std::string solveOut;
    // Unsigned and 64 bits wide, because the whole range is accepted as a seed. It is optional so
    // that a seed of 0 can be told from no monkey run at all.
    std::optional<std::uint64_t> monkeySeed;
    // Stays 0 outside a monkey run. With --monkey it is at least 1, since --events is then
    // required and "0" is refused.
    std::int64_t monkeyEvents = 0;
    std::optional<int> monkeyLevel;
    std::optional<std::string> monkeyFrom;
    // When --help appears, the other fields are expected at their defaults, even beside an option
    // that would otherwise be refused.
    bool help = false;
};

// A row has one of two outcomes, chosen by whether `options` is present. The test reads `error`
// only for a refusal, so accepted rows leave it empty.
struct Row {
    const char* name;
    std::vector<std::string> args;
    std::optional<Expected> options;  // absent: refused
    // Compared as a whole and not searched for a part, so any change to the wording or quoting of
    // a refusal must be made here too.
    std::string error;                // the refusal
};

// Builds the table afresh on each call. Each row is parsed by itself, so the order of rows carries
// no meaning and a new one can go beside its relatives.
std::vector<Row> rows() {
    // The smallest headless run that is accepted: --headless and --script each need the other, so
    // rows about other headless options start from this pair.
    Expected headless;
    headless.headless = true;
    headless.script = "a.scn";
    // Takes its base by value, edits that copy and returns it, so a row can be written as "this
    // base, but for these fields". `headless` itself stays unchanged for the rows that follow. The
    // second parameter is `auto` because each row's lambda has a type of its own.
    auto with = [](Expected e, auto change) {
        change(e);
        return e;
    };
    // Accepted and refused lines stand side by side, so that both edges of a rule are covered: for
    // the events count, "1" is taken and "0" is refused.
    return {
        {"no options: the window with every default", {}, Expected{}, ""},
        {"headless run", {"--headless", "--script", "a.scn"}, headless, ""},
        {"script before headless", {"--script", "a.scn", "--headless"}, headless, ""},
        {"script from standard input", {"--headless", "--script", "-"},
         with(headless, [](Expected& e) { e.script = "-"; }), ""},
        {"every value option",
         {"--headless", "--script", "a.scn", "--data-dir", "/d", "--android", "no", "--art", "/art", "--ads", "nofill"},
         with(headless, [](Expected& e) {
             // Each value differs from its default. A parser that took the option but dropped its
             // value would leave the default standing and fail here.
             e.dataDir = "/d";
             e.android = false;
             e.artDirs = {"/art"};
             e.adsFill = false;
         }), ""},
        {"headless machine without a link opener", {"--headless", "--script", "a.scn", "--link-opener", "no"},
         with(headless, [](Expected& e) { e.linkOpener = false; }), ""},
        {"link opener spelled out", {"--link-opener", "yes"}, Expected{}, ""},
        {"no link opener in the window", {"--link-opener", "no"}, std::nullopt, "--link-opener is for --headless"},
        {"link opener neither yes nor no", {"--headless", "--script", "a.scn", "--link-opener", "none"}, std::nullopt,
         "--link-opener takes yes or no, not \"none\""},
        {"strict headless run", {"--headless", "--strict", "--script", "a.scn"},
         with(headless, [](Expected& e) { e.strict = true; }), ""},
        {"android yes and ads fill spelled out", {"--android", "yes", "--ads", "fill"}, Expected{}, ""},
        {"quit-after for the window", {"--quit-after", "6000"},
         with(Expected{}, [](Expected& e) { e.quitAfterMs = 6000; }), ""},
        {"record for the window", {"--record", "play.scn", "--quit-after", "100"},
         with(Expected{}, [](Expected& e) {
             // Both options belong to the window, so they may be combined with each other, while
             // each is refused beside --headless.
             e.recordFile = "play.scn";
             e.quitAfterMs = 100;
         }), ""},
        {"help alone", {"--help"}, with(Expected{}, [](Expected& e) { e.help = true; }), ""},
        {"help wins over a bad option", {"--bogus", "--help"}, with(Expected{}, [](Expected& e) { e.help = true; }), ""},

        {"unknown option", {"--bogus"}, std::nullopt, "unknown option \"--bogus\""},
        {"a bare word", {"play"}, std::nullopt, "unknown option \"play\""},
        {"script without headless", {"--script", "a.scn"}, std::nullopt, "--script needs --headless"},
        {"headless without script", {"--headless"}, std::nullopt, "--headless needs --script FILE"},
        {"script value missing", {"--headless", "--script"}, std::nullopt, "--script needs a value"},
        {"empty script name", {"--headless", "--script", ""}, std::nullopt, "--script needs a file name"},
        {"data-dir value missing", {"--data-dir"}, std::nullopt, "--data-dir needs a value"},
        {"empty data-dir", {"--data-dir", ""}, std::nullopt, "--data-dir needs a folder"},
        {"empty art", {"--art", ""}, std::nullopt, "--art needs a folder"},
        {"android neither yes nor no", {"--android", "maybe"}, std::nullopt, "--android takes yes or no, not \"maybe\""},
        {"android value missing", {"--android"}, std::nullopt, "--android needs a value"},
        {"ads neither fill nor nofill", {"--ads", "yes"}, std::nullopt, "--ads takes fill or nofill, not \"yes\""},
        {"quit-after not a number", {"--quit-after", "soon"}, std::nullopt,
         "--quit-after takes a whole number of milliseconds, not \"soon\""},
        {"quit-after negative", {"--quit-after", "-1"}, std::nullopt,
         "--quit-after takes a whole number of milliseconds, not \"-1\""},
        {"quit-after with a unit", {"--quit-after", "5s"}, std::nullopt,
         "--quit-after takes a whole number of milliseconds, not \"5s\""},
        {"quit-after headless", {"--headless", "--script", "a.scn", "--quit-after", "10"}, std::nullopt,
         "--quit-after is for the window, not --headless"},
        {"record headless", {"--headless", "--script", "a.scn", "--record", "b.scn"}, std::nullopt,
         "--record is for the window, not --headless"},
        {"empty record file", {"--record", ""}, std::nullopt, "--record needs a file name"},
        {"record value missing", {"--record"}, std::nullopt, "--record needs a value"},
        {"an option twice", {"--ads", "fill", "--ads", "nofill"}, std::nullopt, "--ads is given twice"},
        {"several art folders", {"--art", "/a", "--art", "/b"},
         with(Expected{}, [](Expected& e) { e.artDirs = {"/a", "/b"}; }), ""},
        {"a levels folder", {"--levels", "/lv"}, with(Expected{}, [](Expected& e) { e.levelsDir = "/lv"; }), ""},
        {"a levels folder for a headless run", {"--headless", "--script", "a.scn", "--levels", "lv"},
         with(headless, [](Expected& e) { e.levelsDir = "lv"; }), ""},
        {"empty levels folder", {"--levels", ""}, std::nullopt, "--levels needs a folder"},
        {"levels value missing", {"--levels"}, std::nullopt, "--levels needs a value"},
        {"levels twice", {"--levels", "/a", "--levels", "/b"}, std::nullopt, "--levels is given twice"},
        {"headless twice", {"--headless", "--headless", "--script", "a"}, std::nullopt, "--headless is given twice"},
        {"strict twice", {"--headless", "--strict", "--strict", "--script", "a"}, std::nullopt,
         "--strict is given twice"},
        {"strict for the window", {"--strict"}, std::nullopt, "--strict is for --headless"},

        {"solve a level", {"--solve", "2"}, with(Expected{}, [](Expected& e) { e.solveLevel = 2; }), ""},
        {"solve with dead ends and an output",
         {"--solve", "1", "--dead-ends", "--out", "l1.scn", "--art", "/art"},
         with(Expected{}, [](Expected& e) {
             // --art is not tied to one kind of run, so a solve takes it too. --out and
             // --dead-ends are accepted here only because --solve is present.
             e.solveLevel = 1;
             e.deadEnds = true;
             e.solveOut = "l1.scn";
             e.artDirs = {"/art"};
         }), ""},
        {"solve with a cap on the states", {"--solve", "3", "--max-states", "5000"},
         with(Expected{}, [](Expected& e) {
             // The cap is checked together with its level because --max-states is refused without
             // --solve.
             e.solveLevel = 3;
             e.solveMaxStates = 5000;
         }), ""},
        {"no states at all", {"--solve", "1", "--max-states", "0"}, std::nullopt,
         "--max-states takes a number of states (1 or more), not \"0\""},
        {"a cap without solve", {"--max-states", "10"}, std::nullopt, "--max-states needs --solve K"},
        {"solve level 0", {"--solve", "0"}, std::nullopt, "--solve takes a level number, not \"0\""},
        {"solve a word", {"--solve", "one"}, std::nullopt, "--solve takes a level number, not \"one\""},
        {"solve without its level", {"--solve"}, std::nullopt, "--solve needs a value"},
        {"dead ends without solve", {"--dead-ends"}, std::nullopt, "--dead-ends needs --solve K"},
        {"every order", {"--solve", "2", "--dead-ends", "--all-orders"},
         with(Expected{}, [](Expected& e) {
             // The three options form a chain: --all-orders needs --dead-ends, which in turn needs
             // --solve. Dropping the middle one gives the refusal in the next row.
             e.solveLevel = 2;
             e.deadEnds = true;
             e.allOrders = true;
         }), ""},
        {"every order without dead ends", {"--solve", "2", "--all-orders"}, std::nullopt, "--all-orders needs --dead-ends"},
        {"out without solve", {"--out", "a.scn"}, std::nullopt, "--out needs --solve K or --monkey SEED"},
        {"dead ends twice", {"--solve", "1", "--dead-ends", "--dead-ends"}, std::nullopt, "--dead-ends is given twice"},
        {"solve headless", {"--solve", "1", "--headless", "--script", "a.scn"}, std::nullopt,
         "--solve runs by itself, without --headless or --quit-after"},

        {"monkey from launch", {"--headless", "--monkey", "7", "--events", "500"},
         with(Expected{}, [](Expected& e) {
             // Starts from Expected{} and not from `headless`, whose script would be wrong here: a
             // monkey run is headless but refuses --script, so `script` has to stay empty.
             e.headless = true;
             e.monkeySeed = 7;
             e.monkeyEvents = 500;
         }), ""},
        {"monkey in a level, its scenario named, as on the desktop",
         {"--monkey", "18446744073709551615", "--headless", "--events", "1", "--level", "2", "--android", "no", "--out",
          "m.scn"},
         with(Expected{}, [](Expected& e) {
             e.headless = true;
             // The largest 64-bit unsigned value, 2^64 - 1. It must come through exactly, while
             // the row for 18446744073709551616, one more, expects a refusal instead of a seed
             // wrapped round to 0.
             e.monkeySeed = 18446744073709551615u;
             e.monkeyEvents = 1;
             e.monkeyLevel = 2;
             e.android = false;
             // The same field that --solve fills, reached here through --monkey.
             e.solveOut = "m.scn";
         }), ""},
        {"monkey from partway through a scenario", {"--headless", "--monkey", "3", "--events", "9", "--from", "w.scn"},
         with(Expected{}, [](Expected& e) {
             e.headless = true;
             e.monkeySeed = 3;
             e.monkeyEvents = 9;
             // Only the file name is checked. Parsing a name says nothing about whether the
             // scenario exists or can be read.
             e.monkeyFrom = "w.scn";
         }), ""},
        {"from without monkey", {"--from", "w.scn"}, std::nullopt, "--from needs --monkey SEED"},
        {"from an empty name", {"--headless", "--monkey", "3", "--events", "9", "--from", ""}, std::nullopt,
         "--from needs a scenario file"},
        {"monkey without headless", {"--monkey", "1", "--events", "5"}, std::nullopt, "--monkey needs --headless"},
        {"monkey without events", {"--headless", "--monkey", "1"}, std::nullopt, "--monkey needs --events N"},
        {"monkey with a script", {"--headless", "--monkey", "1", "--events", "5", "--script", "a.scn"}, std::nullopt,
         "--monkey plays by itself, without --script"},
        {"monkey seed negative", {"--headless", "--monkey", "-1", "--events", "5"}, std::nullopt,
         "--monkey takes a seed (a whole number), not \"-1\""},
        {"monkey seed too large", {"--headless", "--monkey", "18446744073709551616", "--events", "5"}, std::nullopt,
         "--monkey takes a seed (a whole number), not \"18446744073709551616\""},
        {"monkey seed a word", {"--headless", "--monkey", "x", "--events", "5"}, std::nullopt,
         "--monkey takes a seed (a whole number), not \"x\""},
        {"monkey without its seed", {"--headless", "--monkey"}, std::nullopt, "--monkey needs a value"},
        {"no events", {"--headless", "--monkey", "1", "--events", "0"}, std::nullopt,
         "--events takes a number of events (1 or more), not \"0\""},
        {"events a word", {"--headless", "--monkey", "1", "--events", "many"}, std::nullopt,
         "--events takes a number of events (1 or more), not \"many\""},
        {"events twice", {"--headless", "--monkey", "1", "--events", "5", "--events", "6"}, std::nullopt,
         "--events is given twice"},
        {"events without monkey", {"--events", "5"}, std::nullopt, "--events needs --monkey SEED"},
        {"level without monkey", {"--level", "1"}, std::nullopt, "--level needs --monkey SEED"},
        {"monkey level 0", {"--headless", "--monkey", "1", "--events", "5", "--level", "0"}, std::nullopt,
         "--level takes a level number, not \"0\""},
        {"monkey level 100", {"--headless", "--monkey", "1", "--events", "5", "--level", "100"}, std::nullopt,
         "--level takes a level number, not \"100\""},
    };
}

// Puts each argument in brackets so that empty ones and the breaks between them show in a failure:
// {"--script", ""} becomes `latchkey [--script] []`.
std::string describe(const std::vector<std::string>& args) {
    std::string out = "latchkey";
    for (const auto& a : args) out += " [" + a + "]";
    return out;
}

// Runs every row through the parser as if the program had been started with it, then checks either
// the refusal or each option.
TEST(Options, TableOfCommandLines) {
    for (const Row& row : rows()) {
        // All rows share one test, so this trace is what ties a failed check to its row. It lasts
        // for one turn of the loop.
        SCOPED_TRACE(std::string(row.name) + ": " + describe(row.args));
        // Rows leave out the program's name, which takes the first place in argv. The row without
        // arguments therefore parses with a count of 1, not 0.
        std::vector<const char*> argv{"latchkey"};
        // These pointers borrow the row's own strings, so the row must stay alive and unchanged
        // until parsing is done. No null pointer closes the array, which leaves the count as its
        // only bound.
        for (const auto& a : row.args) argv.push_back(a.c_str());
        const ParsedOptions parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
        // A refusal must give no options and exactly the expected message. Neither check stops the
        // test, so a wrong outcome still shows the message that came with it.
        if (!row.options) {
            EXPECT_FALSE(parsed.options.has_value()) << "expected the refusal \"" << row.error << "\", got options";
            EXPECT_EQ(parsed.error, row.error);
            // There are no options to look at after a refusal, and the code below reads through
            // both optionals.
            continue;
        }
        // Stops the whole test, unlike the EXPECT checks, because the next lines dereference the
        // options. The rows after a failing one are then not tried.
        ASSERT_TRUE(parsed.options.has_value()) << "expected options, got the refusal \"" << parsed.error << "\"";
        const Options& o = *parsed.options;
        const Expected& e = *row.options;
        EXPECT_EQ(o.headless, e.headless);
        EXPECT_EQ(o.script, e.script);
        EXPECT_EQ(o.strict, e.strict);
        // Presence is compared first and the text only when both sides have one. A missing folder
        // is thus reported as a failure without reading an empty optional. The other optional
        // paths below follow the same pattern.
        EXPECT_EQ(o.dataDir.has_value(), e.dataDir.has_value());
        if (o.dataDir && e.dataDir) {
            EXPECT_EQ(o.dataDir->string(), *e.dataDir);
        }
        EXPECT_EQ(o.android, e.android);
        // Turned into strings so that the two lists can be compared whole, which checks their
        // number and order as well as each name.
        std::vector<std::string> artDirs;
        for (const auto& dir : o.artDirs) artDirs.push_back(dir.string());
        EXPECT_EQ(artDirs, e.artDirs);
        EXPECT_EQ(o.levelsDir.has_value(), e.levelsDir.has_value());
        if (o.levelsDir && e.levelsDir) {
            EXPECT_EQ(o.levelsDir->string(), *e.levelsDir);
        }
        EXPECT_EQ(o.adsFill, e.adsFill);
        // The types match on both sides, so the optionals are compared directly: two absent ones
        // are equal, and an absent one differs from any value, 0 included.
        EXPECT_EQ(o.quitAfterMs, e.quitAfterMs);
        EXPECT_EQ(o.recordFile.has_value(), e.recordFile.has_value());
        if (o.recordFile && e.recordFile) {
            EXPECT_EQ(o.recordFile->string(), *e.recordFile);
        }
        EXPECT_EQ(o.linkOpener, e.linkOpener);
        EXPECT_EQ(o.solveLevel, e.solveLevel);
        EXPECT_EQ(o.deadEnds, e.deadEnds);
        EXPECT_EQ(o.allOrders, e.allOrders);
        EXPECT_EQ(o.solveMaxStates, e.solveMaxStates);
        // Compared for every row, so a run without --out must leave it empty.
        EXPECT_EQ(o.solveOut, e.solveOut);
        EXPECT_EQ(o.monkeySeed, e.monkeySeed);
        EXPECT_EQ(o.monkeyEvents, e.monkeyEvents);
        EXPECT_EQ(o.monkeyLevel, e.monkeyLevel);
        EXPECT_EQ(o.monkeyFrom.has_value(), e.monkeyFrom.has_value());
        if (o.monkeyFrom && e.monkeyFrom) {
            EXPECT_EQ(o.monkeyFrom->string(), *e.monkeyFrom);
        }
        EXPECT_EQ(o.help, e.help);
    }
}

// Checks the text shown to the user against a list kept by hand, so an option added to the parser
// is looked for here only once it is listed.
TEST(Options, UsageLineNamesEveryOption) {
    const std::string usage = usageLine();
    // Options that take a value are listed with its placeholder, which also keeps similar names
    // apart: "--level K" is not found inside "--levels DIR".
    for (const char* option : {"--headless", "--script FILE", "--data-dir DIR", "--android yes|no", "--art DIR",
                               "--levels DIR", "--ads fill|nofill", "--link-opener yes|no", "--strict",
                               "--quit-after MS", "--record FILE",
                               "--solve K", "--dead-ends", "--out FILE", "--monkey SEED", "--events N", "--level K",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << "the usage line lacks " << option << ": " << usage;
    // rfind from position 0 can match only at the very start, so a result of 0 means the help text
    // begins with the usage line. The added line break makes that line end there too, with nothing
    // following it on the same line.
    EXPECT_EQ(helpText().rfind(usage + "\n", 0), 0u) << "--help should start with the usage line:\n" << helpText();
}

}  // namespace
}  // namespace latchkey::app
