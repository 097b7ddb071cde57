// The solver's game run: inputs given as a scenario gives them, scenario lines through the scenario
// commands, and waiting for rest.
#include "app/solver/driver.h"

#include <functional>

#include "app/input/give_input.h"
#include "app/scenario/commands.h"
#include "app/scenario/error.h"
#include "app/scenario/input_line.h"
#include "app/scenario/paths.h"
#include "app/scenario/words.h"
#include "app/solver/state.h"
#include "engine/level_context.h"

namespace latchkey::app {
namespace {

// Counts through the whole tree, so a clip still playing inside a stopped parent is found too;
// null children are skipped.
int playingClips(const platform::Clip& clip) {
    int count = clip.playing() ? 1 : 0;
    for (const auto& child : clip.children())
        if (child) count += playingClips(*child);
    return count;
}

}  // namespace

// Built in order of need: the folder gives the session its path, and the context is made from the
// started session. A failure at either check returns null, and the half-built driver is destroyed
// on the way out.
std::unique_ptr<GameDriver> GameDriver::start(const Options& options, std::string& error) {
    std::unique_ptr<GameDriver> driver(new GameDriver());
    // The solver saves and loads the slot thousands of times: in memory where the system has a
    // memory-backed folder it can write in, as every save is flushed to the disk; else in the system's
    // temporary folder.
    driver->folder_ = TemporaryFolder::create(error, "/dev/shm");
    if (!driver->folder_) return nullptr;
    driver->session_ = Session::create(options, driver->folder_->path(), driver->services_.host(), error);
    if (!driver->session_) return nullptr;
    driver->session_->start();
    driver->context_ = std::make_unique<ScenarioContext>(ScenarioContext{*driver->session_, driver->services_, driver->out_});
    return driver;
}

GameDriver::~GameDriver() {
    context_.reset();
    session_.reset();
}

// The line is recorded before it runs, so one that throws or does not hold still stands in the
// record. A line without words counts as held.
bool GameDriver::run(const std::string& line) {
    record_.push_back(line);
    const std::vector<Word> words = splitLine(line);
    if (words.empty()) return true;
    return runCommand(*context_, words).held;
}

// Recorded before the exit check, so an input refused here leaves its line behind; the explorer
// keeps its position after a refusal only when the record is empty.
void GameDriver::give(const PlayerInput& input) {
    record_.push_back(inputLine(input));
    refuseOnceExited(inputCommand(input));
    giveInput(*session_, &services_.network, input);
}

void GameDriver::tick(std::optional<int> count) {
    record_.push_back(count ? "tick " + std::to_string(*count) : "tick");
    refuseOnceExited("tick");
    session_->loop().advanceTicks(count.value_or(1));
}

void GameDriver::refuseOnceExited(std::string_view command) const {
    if (session_->app().exited()) throw ScriptError(std::string(command) + ": the app has exited");
}

// Both counts are set on every call, for settle() to test apart from the text.
std::string GameDriver::motionPrint(int& playing, int& delays) {
    const Game& game = session_->game();
    const platform::Clip* main = game.mainTimeline().get();
    playing = main ? playingClips(*main) : 0;
    delays = engine::pendingDelays(levelRoot(game));
    std::string print = readScreen(game);
    print += game.inputLocked() ? "|locked" : "|free";
    print += "|tweens " + std::to_string(session_->tweens().activeCount());
    print += "|playing " + std::to_string(playing) + "|delays " + std::to_string(delays);
    return print;
}

// With nothing pending and an unchanging screen, the first step gives 100 ms, under kRestMinMs,
// and the second ends it as "wait 200". With a looping clip and an otherwise still screen it takes
// twelve steps, "wait 1200".
bool GameDriver::settle() {
    int waited = 0;
    int quiet = 0;
    int playing = 0;
    int delays = 0;
    std::string last = motionPrint(playing, delays);
    bool rested = false;
    while (waited < kRestBoundMs) {
        session_->loop().advanceBy(kSettleStepMs);
        waited += kSettleStepMs;
        const std::string now = motionPrint(playing, delays);
        // Quiet time also adds up under a lock or tween, but the print holds both, so their ending
        // changes it and the count starts again from 0.
        quiet = now == last ? quiet + kSettleStepMs : 0;
        last = now;
        const Game& game = session_->game();
        if (game.inputLocked() || session_->tweens().activeCount() > 0) continue;
        // The level's end runs on by itself up to the result page.
        if (levelEnding(game) && !readPlayState(game).finished) continue;
        const bool nothingPending = playing == 0 && delays == 0 && quiet > 0 && waited >= kRestMinMs;
        if (nothingPending || quiet >= kQuietMs) {
            rested = true;
            break;
        }
    }
    // Written on a timeout as well, since the clock has moved and a replay must move it equally.
    record_.push_back("wait " + std::to_string(waited));
    return rested;
}

// Playing clips and pending delays do not hold this up, unlike settle(), and a game already free
// gets no `wait` line.
bool GameDriver::waitForInput() {
    int waited = 0;
    auto free = [&] { return !session_->game().inputLocked() && session_->tweens().activeCount() == 0; };
    while (!free() && waited < kRestBoundMs) {
        session_->loop().advanceBy(kSettleStepMs);
        waited += kSettleStepMs;
    }
    if (waited > 0) record_.push_back("wait " + std::to_string(waited));
    return free();
}

// The path is looked up afresh at each check, as the clip may appear only later. Whole steps are
// taken, so a bound of 250 can wait 300 ms.
bool GameDriver::waitUntilShown(const std::string& path, int boundMs) {
    int waited = 0;
    auto shown = [&] {
        const platform::ClipRef clip = lookUpPath(session_->game(), path).clip;
        if (!clip || session_->game().inputLocked()) return false;
        const auto part = visiblePart(clip);
        if (!part) return false;
        // The hit may be a child of the clip, so its parents are followed upwards; another clip
        // lying on top makes this fail.
        for (platform::ClipRef hit = session_->stage().hitTest(part->centre()); hit; hit = hit->parent())
            if (hit == clip) return true;
        return false;
    };
    while (!shown() && waited < boundMs) {
        session_->loop().advanceBy(kSettleStepMs);
        waited += kSettleStepMs;
    }
    if (waited > 0) record_.push_back("wait " + std::to_string(waited));
    return shown();
}

}  // namespace latchkey::app
