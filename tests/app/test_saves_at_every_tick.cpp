// A save taken at any moment of play holds the progress of a state play rests in: the one before the
// step under way or the one after it, never half a step. Each level's walkthrough is played once in
// this process; at every moment a save could come (every frame tick, every delay that falls between
// them), what a save of the live level would write is read through the level's own save, checked by
// the reader Load uses, and its progress (the slot without the clocks) compared with that of the
// rest before and the rest after. A rest is a moment with nothing pending: no input lock, no tween,
// none of the level's delays left to run.
//
// A sample of those moments, drawn from a seed (LATCHKEY_SAVE_SEED, else a new one, printed), is
// also written as a slot and read back through Load in a fresh run of the program, whose progress
// must be one of the two rests'. LATCHKEY_SAVE_LOADS=N samples N moments per level; =all takes every
// moment (docs/testing.md: the full run).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenario/commands.h"
#include "app/scenario/context.h"
#include "app/scenario/error.h"
#include "app/scenario/paths.h"
#include "app/scenario/words.h"
#include "app/session.h"
#include "engine/level_context.h"
#include "engine/progress/save_slot.h"
#include "platform/host/posix_files.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

namespace fs = std::filesystem;
using platform::StoreValue;
using testing::ChildProgram;
using testing::ProgramSpec;
using testing::TempDir;

constexpr int kSampledLoads = 12;  // moments per level read back in a fresh run, in an ordinary run
constexpr int kParallelLoads = 8;  // fresh runs at once
constexpr std::size_t kFaultsShown = 100;

// The moments to read back in a fresh run: a number, or every one.
struct LoadsWanted {
    bool all = false;
    int count = kSampledLoads;
};

LoadsWanted loadsWanted() {
    const char* wanted = std::getenv("LATCHKEY_SAVE_LOADS");
    if (!wanted) return {};
    if (std::string(wanted) == "all") return {true, 0};
    const int n = std::atoi(wanted);
    return {false, n > 0 ? n : kSampledLoads};
}

unsigned seedOfRun() {
    const char* given = std::getenv("LATCHKEY_SAVE_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
}

bool isClock(const std::string& key) { return key == "TIMECNT" || key == "Score"; }

// The slot's progress: its keys without the clocks, which run on whatever the step.
std::string progressOf(const StoreValue& slot) {
    StoreValue progress = StoreValue::object();
    for (const auto& [key, value] : slot.items())
        if (!isClock(key)) progress[key] = value;
    return progress.dump();
}

// Where two progresses differ, for the report: the keys, and the places of a list that differ in it.
std::string differingKeys(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a.empty() ? "no save against a save" : "a save against no save";
    const std::size_t barA = a.find('|'), barB = b.find('|');
    if (a.substr(0, barA) != b.substr(0, barB)) return "another level's slot";
    const StoreValue x = StoreValue::parse(a.substr(barA + 1)), y = StoreValue::parse(b.substr(barB + 1));
    std::string keys;
    for (const auto& [key, value] : x.items()) {
        if (y.contains(key) && y[key] == value) continue;
        keys += (keys.empty() ? "" : ", ") + key;
        if (key == "GME_ARRAY" || !value.is_array() || !y.contains(key) || y[key].size() != value.size()) {
            keys += " " + value.dump() + " against " + (y.contains(key) ? y[key].dump() : "none");
            continue;
        }
        std::string places;
        for (std::size_t i = 0; i < value.size(); ++i)
            if (value[i] != y[key][i]) places += (places.empty() ? "" : " ") + std::to_string(i);
        keys += " at " + places;
    }
    return keys;
}

// A moment read back in a fresh run: the slot a save wrote then, and the progresses it may hold.
struct Sample {
    std::string where;
    int level = 0;      // the level live then (a walkthrough may end on the next level's start page)
    std::string store;  // its slot's store
    StoreValue slot;
    std::string before;
    std::string after;
};

// Plays a level's walkthrough, watching every save it could have made.
class SaveWatch {
public:
    SaveWatch(int level, std::mt19937& random, LoadsWanted wanted)
        : level_(level), random_(random), wanted_(wanted) {}

    void play(const fs::path& walkthrough) {
        std::string error;
        folder_ = TemporaryFolder::create(error);
        ASSERT_TRUE(folder_) << error;
        const char* argv[] = {"latchkey", "--headless", "--script", "-"};
        auto parsed = parseOptions(4, argv);
        ASSERT_TRUE(parsed.options) << parsed.error;
        session_ = Session::create(*parsed.options, folder_->path(), services_.host(), error);
        ASSERT_TRUE(session_) << error;
        session_->setFrameHook([this] { observe(); });
        session_->start();
        std::ostringstream out;
        ScenarioContext context{*session_, services_, out};

        std::ifstream in(walkthrough);
        ASSERT_TRUE(in) << "cannot read " << walkthrough;
        std::string text;
        while (std::getline(in, text)) {
            ++line_;
            const std::vector<Word> words = splitLine(text);
            if (words.empty()) continue;
            try {
                if (words[0].text == "wait" && words.size() == 2) {
                    waitStepping(std::stoll(words[1].text));
                    continue;
                }
                const CommandOutcome outcome = runCommand(context, words);
                ASSERT_TRUE(outcome.held) << walkthrough.filename() << ":" << line_ << ": " << outcome.failure;
            } catch (const ScriptError& e) {
                FAIL() << walkthrough.filename() << ":" << line_ << ": " << e.what();
            }
            observe();
        }
        // The walkthrough ends where the level rests (its result page).
        closeWindow(lastProgress_);
        session_.reset();
    }

    std::size_t moments() const { return moments_; }
    std::size_t rests() const { return rests_; }
    const std::vector<std::string>& faults() const { return faults_; }
    std::vector<Sample>& samples() { return samples_; }

private:
    // `wait MS` as the scenario runs it, one moment at a time: everything due at one time, then a look.
    void waitStepping(std::int64_t ms) {
        platform::EventLoop& loop = session_->loop();
        const platform::TimeMs end = loop.now() + ms;
        while (auto due = loop.nextDue()) {
            if (*due > end) break;
            loop.advanceTo(*due);
            observe();
        }
        loop.advanceTo(end);
    }

    bool atRest() const {
        const Game& game = session_->game();
        return !game.inputLocked() && session_->tweens().activeCount() == 0 &&
               engine::pendingDelays(lookUpPath(game, "@level").clip) == 0;
    }

    std::string here() const {
        return "level " + std::to_string(level_) + ", walkthrough line " + std::to_string(line_) + ", " +
               std::to_string(session_->loop().now()) + " ms";
    }

    // What a save would write now, and its progress named with its store ("" when it writes nothing).
    std::string observeSave(std::optional<StoreValue>& slot) {
        const Game& game = session_->game();
        slot = game.levelSaveContents();
        if (!slot) return "";
        const engine::LevelTables* tables = game.levelTables();
        const engine::SlotReading reading = engine::progressFromSlot(*slot, *tables);
        if (!reading.state) {
            fault(here() + ": Load refuses what a save would write: " + reading.fault);
            return tables->storeName + "|" + progressOf(*slot);
        }
        return tables->storeName + "|" + progressOf(engine::progressToSlot(*reading.state));
    }

    // A moment without a live level on the game screen saves nothing, and is not looked at.
    void observe() {
        std::optional<StoreValue> slot;
        const std::string progress = observeSave(slot);
        if (!slot) return;
        ++moments_;
        lastProgress_ = progress;
        offerSample(*slot);
        if (atRest()) {
            ++rests_;
            closeWindow(progress);
            return;
        }
        if (progress == restBefore_) return;
        if (std::none_of(unsettled_.begin(), unsettled_.end(), [&](const auto& seen) { return seen.first == progress; }))
            unsettled_.emplace_back(progress, here());
    }

    // A rest: every progress seen since the last one must be that rest's or this one's.
    void closeWindow(const std::string& restAfter) {
        for (const auto& [progress, where] : unsettled_)
            if (progress != restAfter)
                fault(where + ": a save holds neither the rest before nor the rest after; against the rest before it "
                              "differs in " + differingKeys(progress, restBefore_) + ", against the rest after in " +
                      differingKeys(progress, restAfter));
        unsettled_.clear();
        for (std::size_t place : waitingForRest_) samples_[place].after = restAfter;
        waitingForRest_.clear();
        restBefore_ = restAfter;
    }

    // Reservoir sampling: each moment with a save has the same chance of being read back. Taking every
    // moment, a slot written the same at several moments is read back once.
    void offerSample(const StoreValue& slot) {
        ++saveMoments_;
        std::size_t place = samples_.size();
        if (wanted_.all) {
            if (!slotsTaken_.insert(slot.dump()).second) return;
        } else if (samples_.size() >= static_cast<std::size_t>(wanted_.count)) {
            place = std::uniform_int_distribution<std::size_t>(0, saveMoments_ - 1)(random_);
            if (place >= samples_.size()) return;
        }
        const engine::LevelTables* tables = session_->game().levelTables();
        Sample sample{here(), tables->levelNumber, tables->storeName, slot, restBefore_, ""};
        if (place == samples_.size()) {
            samples_.push_back(std::move(sample));
        } else {
            samples_[place] = std::move(sample);
        }
        waitingForRest_.push_back(place);
    }

    void fault(const std::string& what) {
        if (std::find(faults_.begin(), faults_.end(), what) == faults_.end()) faults_.push_back(what);
    }

    int level_;
    std::mt19937& random_;
    LoadsWanted wanted_;
    std::unique_ptr<TemporaryFolder> folder_;
    HeadlessServices services_;
    std::unique_ptr<Session> session_;
    int line_ = 0;
    std::size_t moments_ = 0, rests_ = 0, saveMoments_ = 0;
    std::string restBefore_;
    std::string lastProgress_;
    std::vector<std::pair<std::string, std::string>> unsettled_;  // progress, where first seen
    std::vector<Sample> samples_;
    std::vector<std::size_t> waitingForRest_;  // samples whose rest after is still to come
    std::set<std::string> slotsTaken_;
    std::vector<std::string> faults_;
};

// The level's start page in a fresh run on `data`, its Load offered and its progress dumped, then Load.
std::string loadScript(int level, const fs::path& dump) {
    return "wait 6000\nads close\ntap play_btn\ntap next_btns\ntap L" + std::to_string(level) +
           "\nwait 2500\nexpect label @level = PLAYPAGE\nexpect frame @level/LOADBTN = 2\ndump " + dump.string() +
           "\ntap @level/LOADBTN\nwait 100\n";
}

// Each sample written as the level's slot and read back through Load in a fresh run of the program.
void readBackInFreshRuns(const std::vector<Sample>& samples, std::vector<std::string>& faults) {
    platform::PosixFiles files;
    for (std::size_t first = 0; first < samples.size(); first += kParallelLoads) {
        const std::size_t last = std::min(samples.size(), first + kParallelLoads);
        std::vector<std::unique_ptr<TempDir>> dirs;
        std::vector<std::unique_ptr<ChildProgram>> runs;
        for (std::size_t i = first; i < last; ++i) {
            dirs.push_back(std::make_unique<TempDir>());
            const fs::path& dir = dirs.back()->path();
            fs::create_directories(dir / "data");
            platform::StoreFolder folder(dir / "data", files);
            auto slot = folder.open(samples[i].store);
            slot->assign(samples[i].slot);
            EXPECT_TRUE(slot->flush());
            std::ofstream(dir / "load.scn") << loadScript(samples[i].level, dir / "dump.json");
            runs.push_back(std::make_unique<ChildProgram>(ProgramSpec{
                {"--headless", "--strict", "--script", (dir / "load.scn").string(), "--data-dir", (dir / "data").string()},
                {},
                {}}));
        }
        for (std::size_t i = first; i < last; ++i) {
            const Sample& sample = samples[i];
            const fs::path& dir = dirs[i - first]->path();
            const testing::ProgramResult r = runs[i - first]->finish();
            if (r.status != 0) {
                faults.push_back(sample.where + ": the fresh run's Load failed: " + r.err);
                continue;
            }
            std::ifstream in(dir / "dump.json");
            const StoreValue dumped = StoreValue::parse(in, nullptr, false);
            StoreValue loaded = StoreValue::object();
            for (const std::string& key : engine::slotKeys())
                if (dumped.contains("level") && dumped["level"].contains(key)) loaded[key] = dumped["level"][key];
            const std::string progress = sample.store + "|" + progressOf(loaded);
            if (progress != sample.before && progress != sample.after)
                faults.push_back(sample.where + ": Load in a fresh run read neither rest's progress; against the rest "
                                                "before it differs in " + differingKeys(progress, sample.before) +
                                 ", against the rest after in " + differingKeys(progress, sample.after));
        }
    }
}

void checkLevel(int level) {
    const unsigned seed = seedOfRun() + static_cast<unsigned>(level);
    const LoadsWanted wanted = loadsWanted();
    std::cout << "level " << level << ": seed " << seed << " (LATCHKEY_SAVE_SEED=" << seed - static_cast<unsigned>(level)
              << " repeats it)\n";
    std::mt19937 random(seed);
    SaveWatch watch(level, random, wanted);
    watch.play(fs::path(LATCHKEY_TEST_DATA) / "scenarios" / ("level" + std::to_string(level)) / "walkthrough.scn");
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<std::string> faults = watch.faults();
    readBackInFreshRuns(watch.samples(), faults);
    std::cout << "level " << level << ": " << watch.moments() << " moments, " << watch.rests() << " at rest, "
              << watch.samples().size() << " read back through Load in fresh runs, " << faults.size() << " faults\n";
    for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) ADD_FAILURE() << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in all";
}

TEST(SavesAtEveryTick, Level1HoldsARestStateAtEveryMomentOfItsWalkthrough) { checkLevel(1); }
TEST(SavesAtEveryTick, Level2HoldsARestStateAtEveryMomentOfItsWalkthrough) { checkLevel(2); }
TEST(SavesAtEveryTick, Level3HoldsARestStateAtEveryMomentOfItsWalkthrough) { checkLevel(3); }

}  // namespace
}  // namespace latchkey::app
