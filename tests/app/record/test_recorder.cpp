// Recording a play: the writer as a table of inputs and the lines they give; then plays of level 1
// given to the game the way the window gives them (the clock moving in 60 Hz steps, the pointer
// moving between taps, a drag of several moves a frame), recorded, and replayed by the real headless
// program, which must hold every check the recording ends with and reach the same state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_input.h"
#include "app/record/recorded_state.h"
#include "app/record/recorder.h"
#include "app/scenario/commands.h"
#include "app/scenario/context.h"
#include "app/scenario/paths.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

using platform::Key;
using platform::Point;
using platform::TimeMs;

using testing::TempDir;

std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// --- the writer

struct WriterRow {
    const char* name;
    std::function<void(PlayRecorder&)> feed;
    std::vector<std::string> lines;
};

TEST(PlayRecorder, WritesEachInputAfterAWaitForTheTimeSinceTheLastOne) {
    const std::vector<WriterRow> rows = {
        {"every kind of input, no wait for no time",
         [](PlayRecorder& r) {
             r.input(0, PointerPress{{10, 20}});
             r.input(0, PointerRelease{{10, 20}});
             r.input(120, KeyPress{Key::Back});
             r.input(130, KeyPress{Key::Menu});
             r.input(130, KeyPress{Key::Search});
             r.input(130, KeyPress{Key::Other});
             r.input(500, FocusChange{false});
             r.input(500, FocusChange{true});
             r.input(700, NetworkChange{false});
             r.input(700, NetworkChange{true});
             r.input(900, AdClose{});
         },
         {"down 10 20", "up 10 20", "wait 120", "key back", "wait 10", "key menu", "key search", "key other",
          "wait 370", "focus lost", "focus gained", "wait 200", "network down", "network up", "wait 200",
          "ads close"}},
        {"moves of one frame: the last stands for them",
         [](PlayRecorder& r) {
             r.input(5, PointerPress{{1, 1}});
             r.pointerMove(10, 3, {2, 2});
             r.pointerMove(20, 3, {3, 3});
             r.pointerMove(30, 3, {4, 4});
             r.input(40, PointerRelease{{4, 4}});
         },
         {"wait 5", "down 1 1", "wait 25", "move 4 4", "wait 10", "up 4 4"}},
        {"moves of different frames each stay, at their own time",
         [](PlayRecorder& r) {
             r.pointerMove(10, 3, {2, 2});
             r.pointerMove(40, 4, {3, 3});
             r.pointerMove(50, 4, {5, 5});
             r.pointerMove(80, 5, {6, 6});
             r.finish(100, {"expect screen = a5"});
         },
         {"wait 10", "move 2 2", "wait 40", "move 5 5", "wait 30", "move 6 6", "wait 20", "expect screen = a5"}},
        {"a held move goes before the input after it",
         [](PlayRecorder& r) {
             r.pointerMove(10, 1, {7, 8});
             r.input(10, KeyPress{Key::Other});
         },
         {"wait 10", "move 7 8", "key other"}},
        {"points are whole stage points, negative ones too (a drag beyond the window's edge)",
         [](PlayRecorder& r) {
             r.input(0, PointerPress{{10.6, 2.4}});
             r.input(0, PointerRelease{{-3.2, -0.6}});
         },
         {"down 11 2", "up -3 -1"}},
        {"lines as they stand come first; the end writes the wait and the checks, then nothing more",
         [](PlayRecorder& r) {
             r.line("# options: --android yes --ads fill");
             r.input(0, FocusChange{true});
             r.finish(50, {"expect exited = no", "expect screen = a2"});
             r.input(60, KeyPress{Key::Back});
             r.pointerMove(70, 9, {1, 1});
             r.finish(80, {"expect screen = a3"});
             r.line("# late");
         },
         {"# options: --android yes --ads fill", "focus gained", "wait 50", "expect exited = no",
          "expect screen = a2"}},
    };
    for (const WriterRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        std::string error;
        auto recorder = PlayRecorder::open(dir.path() / "play.scn", error);
        ASSERT_TRUE(recorder) << error;
        row.feed(*recorder);
        recorder.reset();
        EXPECT_EQ(joined(fileLines(dir.path() / "play.scn")), joined(row.lines));
    }
}

TEST(PlayRecorder, EachLineIsOnDiskAsSoonAsItIsWritten) {
    // What a crash would leave: the file as it stands while the recorder is still open.
    TempDir dir;
    std::string error;
    auto recorder = PlayRecorder::open(dir.path() / "play.scn", error);
    ASSERT_TRUE(recorder) << error;
    recorder->input(100, PointerPress{{1, 2}});
    EXPECT_EQ(joined(fileLines(dir.path() / "play.scn")), "wait 100\ndown 1 2\n");
    recorder->pointerMove(150, 4, {3, 4});
    recorder->input(150, KeyPress{Key::Back});
    EXPECT_EQ(joined(fileLines(dir.path() / "play.scn")), "wait 100\ndown 1 2\nwait 50\nmove 3 4\nkey back\n");
}

TEST(PlayRecorder, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    const std::vector<std::pair<std::filesystem::path, std::string>> rows = {
        {dir.path() / "folder", "cannot write the recording " + (dir.path() / "folder").string() + ": it is a folder"},
        {dir.path() / "missing" / "play.scn",
         "cannot write the recording " + (dir.path() / "missing" / "play.scn").string() +
             ": No such file or directory"},
    };
    for (const auto& [file, reason] : rows) {
        std::string error;
        EXPECT_FALSE(PlayRecorder::open(file, error));
        EXPECT_EQ(error, reason);
    }
}

TEST(PlayRecorder, AFifoIsRefusedBeforeItsOpeningWaitsForAReader) {
    TempDir dir;
    const auto fifo = dir.path() / "play.scn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(PlayRecorder::open(fifo, error));
    EXPECT_EQ(error, "cannot write the recording " + fifo.string() + ": it is not a regular file");
}

// The program refuses a recording onto a FIFO at its start, before its window, and exits; it does not wait
// in the FIFO's opening for a reader.
TEST(PlayRecorder, TheProgramRefusesARecordingOntoAFifoAtItsStart) {
    TempDir dir;
    const auto fifo = dir.path() / "play.scn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto r = testing::runProgram(
        {{"--record", fifo.string(), "--data-dir", (dir.path() / "saves").string(), "--quit-after", "100"},
         {},
         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("latchkey: cannot write the recording " + fifo.string() + ": it is not a regular file"),
              std::string::npos)
        << r.err;
}

TEST(PlayRecorder, AFullDiskStopsTheRecordingWithTheReasonAndNothingElse) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string error;
    auto recorder = PlayRecorder::open("/dev/full", error);
    ASSERT_TRUE(recorder) << error;
    recorder->input(100, PointerPress{{1, 2}});
    ASSERT_TRUE(recorder->failure().has_value());
    EXPECT_EQ(*recorder->failure(), "cannot write the recording /dev/full: No space left on device");
    // The play goes on; later inputs are taken and dropped.
    recorder->input(120, PointerRelease{{1, 2}});
    recorder->finish(200, {"expect screen = a5"});
    EXPECT_TRUE(recorder->finished());
}

// --- plays given to the game as the window gives them

constexpr TimeMs kWindowStepMs = 17;  // one pass of the window's loop on a 60 Hz screen

// A session hosted as the desktop hosts it, with its input going through GameInput into a recording,
// and the headless stand-ins for the network (so the test can switch it), the browser and the speaker.
class WindowPlay {
public:
    WindowPlay(const std::filesystem::path& recording, const std::filesystem::path& dataDir) {
        const std::string file = recording.string(), data = dataDir.string();
        const char* argv[] = {"latchkey", "--record", file.c_str(), "--data-dir", data.c_str()};
        auto parsed = parseOptions(5, argv);
        if (!parsed.options) throw std::runtime_error(parsed.error);
        std::string error;
        if (!ensureFolder(dataDir, error)) throw std::runtime_error(error);
        session_ = Session::create(*parsed.options, dataDir, services_.host(), error);
        if (!session_) throw std::runtime_error(error);
        recorder_ = startRecording(*parsed.options, *session_, error);
        if (!recorder_) throw std::runtime_error(error);
        input_ = std::make_unique<GameInput>(*session_, recorder_.get());
        session_->start();
    }

    Session& session() { return *session_; }
    GameInput& input() { return *input_; }
    HeadlessServices& services() { return services_; }

    // The window's loop: the clock follows the wall clock in steps that are not the frame ticks'.
    void play(TimeMs ms) {
        const TimeMs end = session_->loop().now() + ms;
        while (session_->loop().now() < end)
            session_->loop().advanceTo(std::min(end, session_->loop().now() + kWindowStepMs));
    }

    // The pointer wanders over the stage on its way to the clip, then presses and releases on it.
    void tap(std::string_view path, TimeMs settleMs = 600) {
        const Point to = centre(path);
        for (int i = 1; i <= 4; ++i) {
            input_->give(PointerMove{{to.x - 40.0 * (4 - i), to.y + 10.0 * (4 - i)}});
            play(kWindowStepMs);
        }
        input_->give(PointerPress{to});
        play(4 * kWindowStepMs);
        input_->give(PointerRelease{to});
        play(settleMs);
    }

    // Panel icon md<item> dragged to `path` by a hand: three moves on every pass of the loop.
    void drag(int item, std::string_view path) {
        const Point from = centre("@panel/md" + std::to_string(item));
        const Point to = centre(path);
        input_->give(PointerPress{from});
        constexpr int kMoves = 36;
        for (int i = 1; i <= kMoves; ++i) {
            const double t = static_cast<double>(i) / kMoves;
            input_->give(PointerMove{{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
            if (i % 3 == 0) play(kWindowStepMs);
        }
        play(300);
        input_->give(PointerRelease{to});
        play(600);
    }

    void dump(const std::filesystem::path& file) {
        ScenarioContext context{*session_, services_, out_};
        const std::vector<Word> words = {{"dump", false}, {file.string(), false}};
        runCommand(context, words);
    }

    // From the loader to the first room of level 1.
    void toLevelOne() {
        play(6000);
        tapAd();
        tap("play_btn");
        tap("next_btns");
        tap("L1");
        play(2500);
        tap("@level/Play_level");
    }

    // The interstitial's close button: the press goes to the ad, not to the stage.
    void tapAd() {
        const Point close = platform::SimulatedAdNetwork::closeButton().centre();
        input_->give(PointerPress{close});
        play(kWindowStepMs);
        input_->give(PointerRelease{close});
        play(300);
    }

private:
    Point centre(std::string_view path) {
        return visibleCentre(session_->game(), path, "tap");
    }

    HeadlessServices services_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<PlayRecorder> recorder_;
    std::unique_ptr<GameInput> input_;
    std::ostringstream out_;
};

// The recording replayed by the real program, with the options its first line names and `extra`,
// and a dump of the state it reached at its end.
testing::ProgramResult replay(const TempDir& dir, const std::filesystem::path& recording,
                              std::vector<std::string> extra = {}) {
    const auto lines = fileLines(recording);
    std::vector<std::string> args = {"--headless", "--script", "replay.scn"};
    const std::string prefix = "# options: ";
    if (!lines.empty() && lines[0].rfind(prefix, 0) == 0) {
        std::istringstream words(lines[0].substr(prefix.size()));
        for (std::string word; words >> word;) args.push_back(word);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::ofstream(dir.path() / "replay.scn") << joined(lines) << "dump replay.json\n";
    testing::ProgramSpec run;
    run.args = args;
    run.workDir = dir.path();
    return testing::runProgram(run);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string shown(const testing::ProgramResult& r, const std::filesystem::path& recording) {
    return "exit status " + std::to_string(r.status) + "\n--- stderr\n" + r.err + "--- the recording\n" +
           joined(fileLines(recording));
}

// The replay holds every check of the recording and reaches the state dumped as window.json.
void expectSameStateOnReplay(const TempDir& dir, const std::filesystem::path& recording) {
    const testing::ProgramResult r = replay(dir, recording);
    EXPECT_EQ(r.status, 0) << shown(r, recording);
    EXPECT_EQ(readJson(dir.path() / "replay.json"), readJson(dir.path() / "window.json"));
}

TEST(RecordedPlay, ALevelOnePlayReplaysHeadlessToTheSameState) {
    TempDir dir;
    const auto recording = dir.path() / "play.scn";
    {
        WindowPlay window(recording, dir.path() / "data");
        window.toLevelOne();
        window.tap("@level/Clip1/obj4_0");  // the scissors
        window.tap("@level/RightBtn");
        window.input().give(FocusChange{false});  // a phone call
        window.play(700);
        window.input().give(FocusChange{true});
        window.play(300);
        window.tap("@level/RightBtn");
        window.services().network.setAllActive(false);
        window.play(1500);
        window.services().network.setAllActive(true);
        window.play(200);
        window.tap("@level/RightBtn");
        window.tap("@level/Clip4/obj16_0");  // the corkscrew
        window.tap("@level/LeftBtn");
        window.tap("@level/LeftBtn");
        window.tap("@level/Clip2/m10");
        window.drag(16, "@level/Clip2/m10/m10_1/hitMc");
        window.input().give(KeyPress{Key::Other});
        window.play(1000);
        window.input().finish();
        window.dump(dir.path() / "window.json");
    }

    const auto lines = fileLines(recording);
    // Not an empty success: the play got where it was meant to, and said so in its checks.
    for (const char* line : {"ads close", "focus lost", "focus gained", "network down", "network up", "key other",
                             "expect level-object = Level1", "expect flag 13 = 1"})
        EXPECT_TRUE(holds(lines, line)) << "the recording lacks \"" << line << "\":\n" << joined(lines);
    // The pointer wandered before every tap, yet the only moves are the drag's, one for each frame.
    bool pressed = false, anyMove = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("down ", 0) == 0) pressed = true;
        if (lines[i].rfind("up ", 0) == 0) pressed = false;
        if (lines[i].rfind("move ", 0) != 0) continue;
        anyMove = true;
        EXPECT_TRUE(pressed) << "a move with no press, line " << i + 1;
        EXPECT_NE(lines[i - 1].rfind("move ", 0), 0u) << "two moves of one frame, line " << i + 1;
    }
    EXPECT_TRUE(anyMove) << joined(lines);

    expectSameStateOnReplay(dir, recording);
}

TEST(RecordedPlay, AnExitEndsTheRecordingWithTheStateItLeft) {
    TempDir dir;
    const auto recording = dir.path() / "play.scn";
    {
        WindowPlay window(recording, dir.path() / "data");
        window.toLevelOne();
        // No network: the dialog's button saves the level and leaves the app.
        window.services().network.setAllActive(false);
        window.play(1500);
        window.tap("@level/popUp/okBtn", 0);
        ASSERT_TRUE(window.session().app().exited());
        window.dump(dir.path() / "window.json");
        // What comes after the exit reaches nothing, so the replay has nothing of it to refuse.
        window.input().give(KeyPress{Key::Back});
        window.input().give(PointerPress{{400, 240}});
        window.input().give(PointerRelease{{400, 240}});
        window.services().network.setAllActive(true);
        window.input().finish();
    }
    const auto lines = fileLines(recording);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(holds(lines, "expect exited = yes")) << joined(lines);
    EXPECT_EQ(lines.back().rfind("expect ", 0), 0u) << "an input after the exit: " << joined(lines);

    expectSameStateOnReplay(dir, recording);
}

TEST(RecordedPlay, APlayFromSavedProgressNeedsItsSlotsToReplay) {
    TempDir dir;
    const auto data = dir.path() / "data";
    {
        // Leaving by the no-network dialog saves level 1.
        WindowPlay first(dir.path() / "first.scn", data);
        first.toLevelOne();
        first.services().network.setAllActive(false);
        first.play(1500);
        first.tap("@level/popUp/okBtn");
    }
    std::filesystem::copy(data, dir.path() / "copy", std::filesystem::copy_options::recursive);
    const auto recording = dir.path() / "play.scn";
    {
        WindowPlay window(recording, data);
        window.play(6000);
        window.tapAd();
        window.tap("play_btn");
        window.input().finish();
    }
    const auto lines = fileLines(recording);
    EXPECT_TRUE(holds(lines, "# the play began from saved progress: replay it with --data-dir on a copy of " +
                                 data.string()))
        << joined(lines);

    const testing::ProgramResult bare = replay(dir, recording);
    EXPECT_EQ(bare.status, 1) << shown(bare, recording);
    EXPECT_NE(bare.err.find("expected slot 1 = saved, found empty"), std::string::npos) << shown(bare, recording);

    const testing::ProgramResult withSlots = replay(dir, recording, {"--data-dir", (dir.path() / "copy").string()});
    EXPECT_EQ(withSlots.status, 0) << shown(withSlots, recording);
}

}  // namespace
}  // namespace latchkey::app
