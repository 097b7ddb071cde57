// The headless program end to end: the real binary runs small scenario files on the fixture art
// (tests/app/fixtures/art) and its exit status and exact output lines are checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art_loader.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

using testing::ProgramResult;
using testing::ProgramSpec;

// runScript starts the program in a temporary folder, so this path has to hold from there as well
// as from the test's own working folder.
const std::string kFixtureArt = std::string(LATCHKEY_TEST_DATA) + "/app/fixtures/art";
const std::string kBrokenArt = std::string(LATCHKEY_TEST_DATA) + "/app/fixtures/broken_art";

using testing::TempDir;

// Binary mode keeps line breaks and byte order marks exactly as the test wrote them. The stream
// closes on return, so the text is on file before the program is started.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A file that cannot be opened gives an empty string, so callers check the size or the content and
// need no separate test for a missing file.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `script` to s.scn in a fresh folder and runs it there on the fixture art.
ProgramResult runScript(const TempDir& dir, const std::string& script, std::vector<std::string> extra = {}) {
    // The program is started in this same folder, so the bare name "s.scn" finds the script, and
    // error messages begin with "s.scn:" and not with a long temporary path.
    writeFile(dir.path() / "s.scn", script);
    ProgramSpec run;
    run.args = {"--headless", "--script", "s.scn", "--art", kFixtureArt};
    // The extra options follow the fixed ones, and relative paths in them, such as a data folder,
    // are resolved in the temporary folder too.
    run.args.insert(run.args.end(), extra.begin(), extra.end());
    run.workDir = dir.path();
    return testing::runProgram(run);
}

// Joins the status and both output streams into one text for failure messages, since a wrong
// status is seldom clear without the error text beside it.
std::string shown(const ProgramResult& r) {
    return "exit status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

// One script with the exact result it must give. The expected status is not part of the row:
// checkRows takes one status for the whole table.
struct ScriptRow {
    const char* name;
    std::string script;
    std::string err;  // the exact standard error
    // Empty unless the row says otherwise, so a row that leaves it out also checks that nothing
    // was printed.
    std::string out = {};
    // Options added to the command line of this row only.
    std::vector<std::string> extra = {};
};

// Gives each row a folder and a process of its own, so no file or state passes from one row to the
// next. The checks do not stop the loop: after a failed row the rest still run, and the trace
// names the row at fault.
void checkRows(const std::vector<ScriptRow>& rows, int status) {
    for (const ScriptRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const ProgramResult r = runScript(dir, row.script, row.extra);
        EXPECT_EQ(r.status, status) << shown(r);
        EXPECT_EQ(r.err, row.err) << shown(r);
        EXPECT_EQ(r.out, row.out) << shown(r);
    }
}

// A script error is a line that cannot be carried out: an unknown word, a bad argument, a clip
// that is missing or cannot be seen, or a file that cannot be written. The run stops there, so
// output from earlier lines stays and later lines do nothing.
TEST(HeadlessRunner, ScriptErrorsEndTheRunWithStatus2) {
    // The rows on long words fix where the cut falls. After "wait", 79 x's and two é make 81
    // characters; the message keeps the first 80, that is the x's and one é, and adds an ellipsis.
    // As é takes two bytes, a cut counted in bytes would split it. A drag resolves its icon first,
    // so "drag 16 box" complains about @panel/md16 although box exists.
    checkRows(
        {
            {"unknown command", "bogus 1\n", "s.scn:1: unknown command \"bogus\"\n"},
            {"comments and blank lines keep their line numbers", "# start\n\nwait 10   # a wait\nbogus\n",
             "s.scn:4: unknown command \"bogus\"\n"},
            {"a quoted command name is no command", "\"wait\" 10\n", "s.scn:1: unknown command \"wait\"\n"},
            {"missing argument", "wait\n", "s.scn:1: wait: missing argument; usage: wait MS\n"},
            {"not a number", "wait soon\n", "s.scn:1: wait: MS must be a whole number from 0, not \"soon\"\n"},
            {"negative wait", "wait -5\n", "s.scn:1: wait: MS must be a whole number from 0, not \"-5\"\n"},
            {"extra argument", "tick 1 2\n", "s.scn:1: tick: unexpected argument \"2\"; usage: tick [N]\n"},
            {"a point needs numbers", "tap 10 y\n", "s.scn:1: tap: Y must be a whole number, not \"y\"\n"},
            {"down needs a point", "down 10\n", "s.scn:1: down: missing argument; usage: down X Y\n"},
            {"unresolved path", "tap nowhere\n",
             "s.scn:1: tap: no clip at nowhere (the main timeline shows no \"nowhere\" on its frame 1)\n"},
            {"unresolved below a clip", "print label holder/inner/x\n",
             "s.scn:1: label: no clip at holder/inner/x (holder/inner shows no \"x\" on its frame 1)\n"},
            {"empty name in a path", "tap box//x\n", "s.scn:1: tap: no clip at box//x (an empty name in the path)\n"},
            {"a child of another frame", "tap play_btn\n",
             "s.scn:1: tap: no clip at play_btn (the main timeline shows no \"play_btn\" on its frame 1)\n"},
            {"@level with no level", "tap @level/RightBtn\n",
             "s.scn:1: tap: no clip at @level/RightBtn (the main timeline shows no \"StartGameMc\" on its frame 1)\n"},
            {"hidden clip", "tap hidden_mc\n", "s.scn:1: tap: hidden_mc cannot be seen: it is hidden\n"},
            {"hidden ancestor", "tap holder/ghost/deep\n",
             "s.scn:1: tap: holder/ghost/deep cannot be seen: \"ghost\" above it is hidden\n"},
            {"masked out", "tap window/masked_out\n",
             "s.scn:1: tap: window/masked_out cannot be seen: the mask of \"window\" hides it\n"},
            {"off the stage", "tap off_mc\n", "s.scn:1: tap: off_mc cannot be seen: it lies outside the stage\n"},
            {"shows nothing", "tap empty_mc\n", "s.scn:1: tap: empty_mc cannot be seen: it shows nothing\n"},
            {"drag with no panel", "drag 16 box\n",
             "s.scn:1: drag: no clip at @panel/md16 (the main timeline shows no \"StartGameMc\" on its frame 1)\n"},
            {"drag item not a number", "drag x box\n", "s.scn:1: drag: ITEM must be a whole number from 1, not \"x\"\n"},
            {"unknown key", "key sideways\n",
             "s.scn:1: key: expected one of back, menu, search, other, not \"sideways\"\n"},
            {"unknown focus", "focus away\n", "s.scn:1: focus: expected one of lost, gained, not \"away\"\n"},
            {"unknown network state", "network off\n", "s.scn:1: network: expected one of up, down, not \"off\"\n"},
            {"ads fill value", "ads video maybe\n", "s.scn:1: ads: expected one of fill, nofill, not \"maybe\"\n"},
            {"ads channel", "ads popup fill\n",
             "s.scn:1: ads: expected one of interstitial, banner, video, close, not \"popup\"\n"},
            {"closing an ad when none is shown", "ads close\n", "s.scn:1: ads close: no ad is on screen\n"},
            {"expect without =", "expect screen a1\n", "s.scn:1: expect: usage: expect QUERY = VALUE\n"},
            {"expect without a query", "expect = a1\n", "s.scn:1: expect: usage: expect QUERY = VALUE\n"},
            {"unknown query", "expect nothing = 1\n", "s.scn:1: unknown query \"nothing\"\n"},
            {"print without a query", "print\n", "s.scn:1: print: usage: print QUERY\n"},
            {"flag with no live level", "expect flag 13 = 1\n", "s.scn:1: flag: no level is live\n"},
            {"taken with no live level", "print taken 1 2\n", "s.scn:1: taken: no level is live\n"},
            {"complete with no live level", "print complete 1\n", "s.scn:1: complete: no level is live\n"},
            {"panel with no live level", "expect panel =\n", "s.scn:1: panel: no level is live\n"},
            {"level field with no live level", "print level Score\n", "s.scn:1: level: no level is live\n"},
            {"unknown shell field", "print shell NOPE\n", "s.scn:1: shell: the shell has no field NOPE\n"},
            {"shell needs a name", "print shell\n", "s.scn:1: shell: usage: shell NAME\n"},
            {"visible of a missing clip", "print visible nowhere\n",
             "s.scn:1: visible: no clip at nowhere (the main timeline shows no \"nowhere\" on its frame 1)\n"},
            {"text of a clip that is not a text field", "print text box\n", "s.scn:1: text: box is not a text field\n"},
            {"a query with too many words", "print screen now\n", "s.scn:1: screen: unexpected argument \"now\"\n"},
            {"slot not a number", "print slot x\n", "s.scn:1: slot: N must be a whole number from 0, not \"x\"\n"},
            {"quote not closed", "print text \"title_txt\n", "s.scn:1: a quote is not closed\n"},
            {"quote inside a word", "print text title\"txt\"\n", "s.scn:1: a quote inside a word\n"},
            {"a command after the app exited", "key back\nexpect exited = yes\ntap 1 1\n",
             "s.scn:3: tap: the app has exited\n"},
            {"the clock after the app exited", "key back\nwait 10\n", "s.scn:2: wait: the app has exited\n"},
            {"a dump that cannot be written", "dump no-such-folder/state.json\n",
             "s.scn:1: dump: cannot write no-such-folder/state.json\n"},
            {"the lines after an error do not run", "print screen\nbogus\nprint screen\n",
             "s.scn:2: unknown command \"bogus\"\n", "screen = a1\n"},
            {"a huge bad word is cut after 80 characters", std::string(100000, 'x') + "\n",
             "s.scn:1: unknown command \"" + std::string(80, 'x') + "\u2026\"\n"},
            {"a cut keeps whole characters", "wait " + std::string(79, 'x') + "\u00e9\u00e9\n",
             "s.scn:1: wait: MS must be a whole number from 0, not \"" + std::string(79, 'x') + "\u00e9\u2026\"\n"},
            {"a byte order mark belongs to the first line only", "print screen\n\xEF\xBB\xBFprint screen\n",
             "s.scn:2: unknown command \"\xEF\xBB\xBFprint\"\n", "screen = a1\n"},
        },
        2);
}

// A failed expect is a script that ran properly and found another value, hence status 1 and not 2.
// The message repeats the query as written, then the wanted and the found value.
TEST(HeadlessRunner, AFailedExpectEndsTheRunWithStatus1) {
    // The row with "01" in quotes fails because a quoted value is compared as text, and "01" is
    // not "1". Without quotes, 01 matches the frame number 1, as the passing run further down
    // shows. The last row has two wrong expects, and only the first is reported.
    checkRows(
        {
            {"a label", "expect screen = a2\n", "s.scn:1: expected screen = a2, found a1\n"},
            {"a number", "wait 10\n\nexpect frame box = 2\n", "s.scn:3: expected frame box = 2, found 1\n"},
            {"a text field", "expect text title_txt = \"Hello\"\n",
             "s.scn:1: expected text title_txt = \"Hello\", found \"Hello world\"\n"},
            {"a quoted value is compared as text", "expect frame box = \"01\"\n",
             "s.scn:1: expected frame box = \"01\", found 1\n"},
            {"a position", "expect position box = 100 61\n", "s.scn:1: expected position box = 100 61, found 100 60\n"},
            {"a hidden clip is not shown", "expect shown hidden_mc = yes\n",
             "s.scn:1: expected shown hidden_mc = yes, found no\n"},
            {"an empty expected value", "expect label box =\n", "s.scn:1: expected label box = , found closed\n"},
            {"the run stops at the first failure", "print screen\nexpect screen = a3\nprint screen\nexpect screen = a4\n",
             "s.scn:2: expected screen = a3, found a1\n", "screen = a1\n"},
        },
        1);
}

// On the fixture art the instructions' next button asks the main timeline for the level select "a4",
// which it does not have: a diagnostic. A normal run tells it on standard error and goes on as before;
// a strict run stops at the end of that line with status 1.
constexpr const char* kToTheInstructions = "wait 1000\ntap play_btn\nprint screen\n";

// The fixture art holds the shell's screens but no level: the level the level select opens calls on
// clips its root does not have.
constexpr const char* kIntoALevelWithoutArt = "tap next_btns\ntap L1\nwait 3000\nprint screen\n";

// Covers both sides of the rule: strict mode changes nothing when no diagnostic is raised, and
// without strict mode a diagnostic is reported but the run still ends with status 0.
TEST(HeadlessRunner, ADiagnosticIsToldOnStandardErrorWithItsLine) {
    // This script stops at the instructions, before the level select is used, so the strict run
    // has nothing to stop for.
    checkRows(
        {
            {"a strict run without a diagnostic passes", kToTheInstructions, "", "screen = a3\n",
             {"--android", "no", "--strict"}},
        },
        0);
    SCOPED_TRACE("the run goes on");
    TempDir dir;
    const ProgramResult r = runScript(dir, std::string(kToTheInstructions) + kIntoALevelWithoutArt, {"--android", "no"});
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.out, "screen = a3\nscreen = a5\n") << shown(r);
    // Only the first diagnostic is compared in full. If there were no line break at all, find() +
    // 1 would wrap to 0, the left side would be empty and the check would fail in the normal way.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "s.scn:6: diagnostic: a call on an absent clip\n") << shown(r);
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("s.scn:6: diagnostic: ", 0), 0u) << "each told with the line that caused it: " << line;
}

TEST(HeadlessRunner, AStrictRunStopsAtTheFirstDiagnosticWithStatus1) {
    checkRows(
        {
            {"at the end of the line that raised it",
             std::string(kToTheInstructions) + kIntoALevelWithoutArt + "expect screen = a9\n",
             "s.scn:6: strict run stopped at a diagnostic: a call on an absent clip\n", "screen = a3\n",
             {"--android", "no", "--strict"}},
        },
        1);
}

// Checks the form of each printed value, which is also the form an expect takes on its right-hand
// side. "exists" and "shown" answer no for a path that leads nowhere, while "visible" treats such
// a path as a script error.
TEST(HeadlessRunner, APassingRunPrintsEveryValueAsAnExpectWouldWriteIt) {
    TempDir dir;
    const ProgramResult r = runScript(dir,
                                      "print screen\n"
                                      "print label box\n"
                                      "print frame box\n"
                                      "print exists nowhere\n"
                                      "print exists holder/ghost/deep\n"
                                      "print visible holder/ghost/deep\n"
                                      "print visible holder/inner\n"
                                      "print shown holder/ghost/deep\n"
                                      "print shown nowhere\n"
                                      "print shown window/seen\n"
                                      "print shown window/half\n"
                                      "print shown window/masked_out\n"
                                      "print shown window/port/pane\n"
                                      "print shown off_mc\n"
                                      "print shown empty_mc\n"
                                      "print position scaled/inner\n"
                                      "print position window/port/pane\n"
                                      "print cursor box\n"
                                      "print glow box\n"
                                      "print text title_txt\n"
                                      "print text \"title_txt\"\n"
                                      "print locked\n"
                                      "print level-object\n"
                                      "print slot 1\n"
                                      "print url\n"
                                      "print urls\n"
                                      "print sounds\n"
                                      "print ad\n"
                                      "print banner\n"
                                      "print exited\n"
                                      "print shell LEVEL_NUM\n"
                                      "print shell GAME_STARTED\n"
                                      "expect frame box = 01\n"
                                      "expect text title_txt = \"Hello world\"\n"
                                      "expect text title_txt = Hello world\n"
                                      "expect position box = 100 60\n"
                                      "expect screen = \"a1\"\n"
                                      "expect exists nowhere = no   # a comment after a check\n");
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
    // Each line repeats the query as it was written, so the quoted "title_txt" keeps its quotes
    // here although both spellings read the same field. The expects at the end of the script pass
    // and add no output.
    EXPECT_EQ(r.out,
              "screen = a1\n"
              "label box = closed\n"
              "frame box = 1\n"
              "exists nowhere = no\n"
              "exists holder/ghost/deep = yes\n"
              "visible holder/ghost/deep = no\n"
              "visible holder/inner = yes\n"
              "shown holder/ghost/deep = no\n"
              "shown nowhere = no\n"
              "shown window/seen = yes\n"
              "shown window/half = yes\n"
              "shown window/masked_out = no\n"
              "shown window/port/pane = yes\n"
              "shown off_mc = no\n"
              "shown empty_mc = no\n"
              "position scaled/inner = 561 59\n"
              "position window/port/pane = 90 260\n"
              "cursor box = no\n"
              "glow box = no\n"
              "text title_txt = \"Hello world\"\n"
              "text \"title_txt\" = \"Hello world\"\n"
              "locked = no\n"
              "level-object = none\n"
              "slot 1 = empty\n"
              "url = none\n"
              "urls = 0\n"
              "sounds = 0\n"
              "ad = none\n"
              "banner = hidden\n"
              "exited = no\n"
              "shell LEVEL_NUM = 0\n"
              "shell GAME_STARTED = no\n");
}

// Without the ad SDKs the loader runs through to the play page, whose buttons the shell wires up.
// The rate button is masked down to its left part: only a tap at the centre of what is seen of it
// reaches it, and a tap at the centre of its whole box does not.
TEST(HeadlessRunner, TapsReachClipsByHitTestingAtTheCentreOfTheirVisiblePart) {
    TempDir dir;
    // The sound count shows whether the rate button was reached. The tap at 650 355 hits the
    // masked part and leaves it at 0; "tap rateBtn" picks the visible centre and makes it 1. The
    // press at 615 355 that moves away to 700 355 and comes back before the release still counts,
    // and makes it 2.
    const ProgramResult r = runScript(dir,
                                      "wait 1000\n"
                                      "expect screen = a2\n"
                                      "expect locked = no\n"
                                      "tap 650 355\n"
                                      "expect sounds = 0\n"
                                      "tap rateBtn\n"
                                      "expect sounds = 1\n"
                                      "down 615 355\n"
                                      "move 700 355\n"
                                      "up 615 355\n"
                                      "expect sounds = 2\n"
                                      "tap play_btn\n"
                                      "expect screen = a3\n"
                                      "expect url = none\n"
                                      "tap PrivacyClip\n"
                                      "expect url = https://latchkey.example.com/privacy\n"
                                      "expect urls = 1\n",
                                      {"--android", "no"});
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
}

// The loader's interstitial covers the stage; its close button takes the tap.
TEST(HeadlessRunner, AnAdOverlayTakesTheTapOnItsCloseButton) {
    TempDir dir;
    // The ad is up after 500 ms. The tap at 10 400 lands on the overlay away from its close
    // button, so the ad must stay; the tap at 765 40 hits the button and ends it.
    const ProgramResult r = runScript(dir,
                                      "expect ad = none\n"
                                      "wait 500\n"
                                      "expect ad = interstitial\n"
                                      "tap 10 400\n"
                                      "expect ad = interstitial\n"
                                      "tap 765 40\n"
                                      "expect ad = none\n");
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
}

// Closes the ad by command, with no need to know where the close button is. The ad must be on
// screen first, since the same command without one is a script error.
TEST(HeadlessRunner, AdsCloseClosesTheAdOnScreen) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "wait 500\nexpect ad = interstitial\nads close\nexpect ad = none\n");
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
}

TEST(HeadlessRunner, ScreenshotWritesAnEightHundredByFourHundredEightyPng) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "screenshot shot.png\n");
    // Without a picture the remaining checks mean nothing, so a failed run ends the test here with
    // the program's output.
    ASSERT_EQ(r.status, 0) << shown(r);
    const std::string png = readFile(dir.path() / "shot.png");
    // The checks below read up to byte 23: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type, then width and height with 4 each. This must hold before be32 indexes the string.
    ASSERT_GE(png.size(), 24u) << "shot.png is missing or too short";
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Reads a 32-bit number with its highest byte first, as PNG stores it. Each byte goes through
    // unsigned char because plain char may be signed, and a byte from 0x80 up would then spread
    // its sign over the upper bits. For the width the bytes 00 00 03 20 give 3 * 256 + 32 = 800.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    // The header chunk's data begins at byte 16, after the 8-byte signature, the length and the
    // type: first the width, then the height.
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 480u);
}

TEST(HeadlessRunner, AScreenshotThatCannotBeWrittenIsAScriptError) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "screenshot no-such-folder/shot.png\n");
    EXPECT_EQ(r.status, 2) << shown(r);
    // Only the beginning is fixed, since the reason that follows is left open here; the next check
    // asks that it stays on one line.
    EXPECT_EQ(r.err.rfind("s.scn:1: screenshot: ", 0), 0u) << shown(r);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "expected one line:\n" << shown(r);
}

TEST(HeadlessRunner, DumpWritesTheShellAndNoLevel) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "dump state.json\n");
    ASSERT_EQ(r.status, 0) << shown(r);
    // With exceptions turned off, text that is not JSON yields a discarded value, so the next line
    // fails with the file's content in its message where a throw would hide it.
    const auto state = nlohmann::json::parse(readFile(dir.path() / "state.json"), nullptr, false);
    ASSERT_TRUE(state.is_object()) << "state.json is not a JSON object:\n" << readFile(dir.path() / "state.json");
    ASSERT_TRUE(state.contains("shell") && state["shell"].is_object()) << state.dump();
    // The fallback of -1 cannot be mistaken for the expected 0, so a missing LEVEL_NUM fails the
    // check.
    EXPECT_EQ(state["shell"].value("LEVEL_NUM", -1), 0) << state.dump();
    // The key has to be there even without a level, with null as its value. Checking for it first
    // matters because reading an absent key with [] from a constant object is not allowed.
    ASSERT_TRUE(state.contains("level")) << state.dump();
    EXPECT_TRUE(state["level"].is_null()) << state.dump();
}

// Opening a FIFO for writing normally waits until someone opens it for reading, and here nobody
// does. The program has to notice the kind of file and refuse it, or the run would hang.
TEST(HeadlessRunner, ADumpOntoAFifoIsAnErrorAtItsLineNotAWait) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const ProgramResult r = runScript(dir, "print screen\ndump fifo\nprint screen\n");
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "s.scn:2: dump: cannot write fifo: it is not a regular file\n") << shown(r);
    // One line and not two: the print after the failed dump did not run.
    EXPECT_EQ(r.out, "screen = a1\n") << shown(r);
}

TEST(HeadlessRunner, SlotsAreReadFromTheDataFolderWhichIsKept) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directory(data);
    // This file is what makes slot 1 read as saved. Slot 2 has no file and reads as empty, so the
    // answer comes from the folder and not from a fixed default.
    writeFile(data / "torvi1.json", "{\"Score\": 7}");
    // The data folder is given relative to the folder the program runs in, which is where the file
    // was just written.
    const ProgramResult r = runScript(dir, "expect slot 1 = saved\nexpect slot 2 = empty\n", {"--data-dir", "data"});
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
    EXPECT_TRUE(std::filesystem::exists(data / "torvi1.json")) << "the given data folder must be kept";
}

// Neither "fresh" nor "slots" exists, so the program has to create both levels. The folder must
// still be there after the run, even though nothing was saved in it.
TEST(HeadlessRunner, AMissingDataFolderIsMadeAndKept) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "expect slot 1 = empty\n", {"--data-dir", "fresh/slots"});
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "fresh" / "slots")) << shown(r);
}

// Sets up the run by hand because runScript has no way to pass environment variables.
TEST(HeadlessRunner, WithoutADataFolderTheRunLeavesNothingBehind) {
    TempDir dir;
    // A folder of its own for temporary files, so whatever is found in it afterwards came from
    // this run. The script is written beside it, not in it, as it would otherwise spoil the check
    // for emptiness.
    const auto scratch = dir.path() / "tmp";
    std::filesystem::create_directory(scratch);
    writeFile(dir.path() / "s.scn", "expect slot 1 = empty\n");
    ProgramSpec run;
    run.args = {"--headless", "--script", "s.scn", "--art", kFixtureArt};
    run.workDir = dir.path();
    // Sends the program's temporary data folder to the scratch folder, where a leftover can be
    // seen.
    run.env = {"TMPDIR=" + scratch.string()};
    const ProgramResult r = testing::runProgram(run);
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the run's temporary data folder was left in " << scratch;
}

TEST(HeadlessRunner, StandardInputAnswersEachPrintBeforeTheInputEnds) {
    TempDir dir;
    ProgramSpec run;
    // "-" makes the program read its script from standard input, and it is also the name that
    // error messages then begin with.
    run.args = {"--headless", "--script", "-", "--art", kFixtureArt};
    run.workDir = dir.path();
    testing::ChildProgram child(run);
    // The answer is read while the input is still open. A program that held its output back, or
    // read the whole script before starting, would give no line here.
    child.write("print screen\n");
    EXPECT_EQ(child.readLine(30000), "screen = a1");
    child.write("wait 500\nprint ad\n");
    EXPECT_EQ(child.readLine(30000), "ad = interstitial");
    // The ad is up and the screen is still a1, so this expect fails. The writes together make it
    // the fourth line: print, wait, print, expect.
    child.write("expect screen = a2\n");
    const ProgramResult r = child.finish();
    EXPECT_EQ(r.status, 1) << shown(r);
    EXPECT_EQ(r.err, "-:4: expected screen = a2, found a1\n") << shown(r);
}

// A mark at the very start is dropped, so the first word is read as "print". On a later line the
// same bytes belong to the word and make it unknown, as the table of script errors shows.
TEST(HeadlessRunner, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "\xEF\xBB\xBFprint screen\n");
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.out, "screen = a1\n") << shown(r);
}

// No lines means nothing that can fail, so the status is 0 and both streams stay empty.
TEST(HeadlessRunner, AnEmptyScriptPasses) {
    TempDir dir;
    const ProgramResult r = runScript(dir, "");
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.out + r.err, "") << shown(r);
}

TEST(Program, UnknownOptionPrintsWhatIsWrongAndTheUsage) {
    // The options are checked before the script is looked for: the only complaint is about
    // "--bogus", with no word about s.scn.
    const ProgramResult r = testing::runProgram({{"--headless", "--script", "s.scn", "--bogus"}, {}, {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    // The usage is compared word for word, so adding or renaming an option means changing this
    // text too.
    EXPECT_EQ(r.err,
              "latchkey: unknown option \"--bogus\"\n"
              "usage: latchkey [--headless --script FILE] [--data-dir DIR] [--android yes|no] [--art DIR]... "
              "[--levels DIR] [--ads fill|nofill] [--link-opener yes|no] [--strict] [--quit-after MS] [--record FILE] [--solve K [--dead-ends [--all-orders]] [--max-states N] [--out FILE]] "
              "[--headless --monkey SEED --events N [--level K] [--from FILE] [--out FILE]] [--help]\n")
        << shown(r);
    EXPECT_EQ(r.out, "");
}

// Usage that was asked for goes to standard output with status 0, whereas usage after a mistake
// goes to standard error with status 2. Only the beginning is compared, as the full text is
// checked in the test above.
TEST(Program, HelpPrintsTheUsageAndSucceeds) {
    const ProgramResult r = testing::runProgram({{"--help"}, {}, {}});
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.out.rfind("usage: latchkey [--headless --script FILE]", 0), 0u) << shown(r);
    EXPECT_EQ(r.err, "");
}

// The message carries the name as given on the command line and the system's own reason. It begins
// with the program's name and not a script line, because no script was running yet.
TEST(Program, AMissingScriptIsRefused) {
    TempDir dir;
    const ProgramResult r =
        testing::runProgram({{"--headless", "--script", "missing.scn", "--art", kFixtureArt}, dir.path(), {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "latchkey: cannot read the script missing.scn: No such file or directory\n") << shown(r);
}

// The path "." does exist, being the folder the program runs in, so it needs a reason of its own
// instead of the one for a missing file.
TEST(Program, AFolderAsScriptIsRefused) {
    TempDir dir;
    const ProgramResult r = testing::runProgram({{"--headless", "--script", ".", "--art", kFixtureArt}, dir.path(), {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "latchkey: cannot read the script .: it is a folder\n") << shown(r);
}

TEST(Program, BrokenArtIsRefusedWithTheLoadersMessage) {
    // Loads the same folder in this process to learn the loader's message, so the test follows its
    // wording. What is checked is that the program passes that message on unchanged behind its
    // name.
    const auto loaded = platform::loadArtFolder(kBrokenArt);
    // If the art loaded after all, there would be no error to compare with, so the test stops
    // here.
    ASSERT_FALSE(loaded.art) << "the broken fixture art loaded";
    TempDir dir;
    writeFile(dir.path() / "s.scn", "print screen\n");
    const ProgramResult r =
        testing::runProgram({{"--headless", "--script", "s.scn", "--art", kBrokenArt}, dir.path(), {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "latchkey: " + loaded.error + "\n") << shown(r);
    EXPECT_EQ(r.out, "") << shown(r);
}

// Art the loader takes but the shell cannot play (it would stall on the loader, or on a page without its
// button) is refused at start with the art lint's lines for what is missing.
TEST(Program, ArtLackingWhatTheShellNeedsIsRefusedWithTheLintsMessage) {
    // A child to take away and the one line the lint must then give for it.
    struct Row {
        const char* child;
        std::string fault;
    };
    const std::vector<Row> rows = {
        {"mainloadmc", "Main: no child \"mainloadmc\" on frame 1 \"a1\"; named by the shell's loader (MainClass::showLoader)"},
        {"play_btn", "Main: no child \"play_btn\" on frame 2 \"a2\"; named by the shell's play page (MainClass::showPlayPage)"},
    };
    // Read once and left unchanged; each row edits a copy, so only one child is missing at a time.
    const std::string art = readFile(kFixtureArt + "/main.json");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.child);
        TempDir dir;
        const std::string name = "\"name\": \"" + std::string(row.child) + "\"";
        std::string lacking = art;
        // Renames the first child of that name and so keeps the JSON well formed. The text
        // searched for must match the fixture's spelling, including the space after the colon: if
        // it is not found, replace() throws for a position past the end.
        lacking.replace(lacking.find(name), name.size(), "\"name\": \"renamed\"");
        std::filesystem::create_directory(dir.path() / "art");
        writeFile(dir.path() / "art" / "main.json", lacking);
        writeFile(dir.path() / "s.scn", "print screen\n");
        const ProgramResult r =
            testing::runProgram({{"--headless", "--script", "s.scn", "--art", "art"}, dir.path(), {}});
        EXPECT_EQ(r.status, 2) << shown(r);
        // The comparison is exact, so the rest of the art must give no complaint: the renamed
        // child is the only fault listed.
        EXPECT_EQ(r.err, "latchkey: the art lacks what the game needs:\n  " + row.fault + "\n") << shown(r);
        EXPECT_EQ(r.out, "") << shown(r);
    }
}

// The folder is looked up from the program's working folder, a fresh one that holds only the
// script, so the name cannot exist by chance. The script is there so that the art is the only
// thing to complain about.
TEST(Program, AMissingArtFolderIsRefused) {
    TempDir dir;
    writeFile(dir.path() / "s.scn", "print screen\n");
    const ProgramResult r =
        testing::runProgram({{"--headless", "--script", "s.scn", "--art", "no-art-here"}, dir.path(), {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "latchkey: no-art-here: not a folder\n") << shown(r);
}

}  // namespace
}  // namespace latchkey::app
