// A world for driving the test level through real input: the test level's art (with a stand-in main
// timeline holding it), a stage on a virtual clock, the phone's simulated services, a shell that
// records what the level asks of it, and taps and drags made the way the scenario runner makes them.
#pragma once

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/level.h"
#include "platform/art_loader.h"
#include "platform/memory_files.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/services.h"
#include "platform/simulated_ads.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "tests/engine/test_level/test_level.h"
#include "tests/support/simulated_phone.h"

namespace latchkey::engine::testing {

using platform::ClipRef;

// The shell's flags that the level's intents change, as the shell keeps them.
struct RecordedFlags {
    bool levelInPlay = false;
    bool appInBackground = false;
    bool homeDialogUp = false;
    bool hintPending = false;
    bool pausedOffline = false;
    bool levelEndAdShown = false;
    bool levelEnded = false;
};

// A stand-in shell for the level: it keeps the flags as the shell does, records what the level tells
// it (one line per intent, in order), holds the input lock on the stand-in main timeline and does the
// shell's screen changes there.
class RecordingShell : public ShellLink, public RecordedFlags {
public:
    platform::Services* services = nullptr;
    ClipRef main;
    std::shared_ptr<Level>* live = nullptr;
    std::vector<std::string> intents;  // "homeConfirmed 1", "connectionChanged no", ...
    int levelEndsStarted = 0;
    bool levelEndComplete = false;
    int levelNexts = 0;
    int hintChecks = 0;
    int bannersRenewed = 0;

    bool inPlay() const override { return levelInPlay; }
    bool homeDialogOpen() const override { return homeDialogUp; }
    bool hintAsked() const override { return hintPending; }
    bool appDeactivated() const override { return appInBackground; }
    bool pausedForConnection() const override { return pausedOffline; }

    void levelReset() override {
        told("levelReset");
        levelEndAdShown = false;
    }
    void freshPlayChosen() override {
        told("freshPlayChosen");
        levelEnded = false;
    }
    void playStarted() override {
        told("playStarted");
        levelInPlay = true;
    }
    void playStopped() override {
        told("playStopped");
        levelInPlay = false;
    }
    void inputLock(bool on) override {
        told("inputLock", on);
        lock(on);
    }
    void rateRequested() override {
        told("rateRequested");
        services->sound.play("Button");
    }
    void homeOpened() override {
        told("homeOpened");
        homeDialogUp = true;
    }
    void homeClosed() override {
        told("homeClosed");
        homeDialogUp = false;
    }
    void homeConfirmed(int levelNumber) override {
        told("homeConfirmed " + std::to_string(levelNumber));
        drop();
        homeDialogUp = false;
        levelInPlay = false;
        main->gotoAndStop("a4");
    }
    void hintOpened() override {
        told("hintOpened");
        hintPending = true;
    }
    void hintDeclined() override {
        told("hintDeclined");
        hintPending = false;
    }
    void hintRequested() override {
        told("hintRequested");
        ++hintChecks;
    }
    void connectionChanged(bool connected) override {
        told("connectionChanged", connected);
        if (!connected) {
            pausedOffline = true;
        } else if (pausedOffline) {
            pausedOffline = false;
            ++bannersRenewed;
        }
    }
    void levelCompleted() override {
        told("levelCompleted");
        levelEnded = true;
    }
    void levelEndStarted(bool markComplete) override {
        told("levelEndStarted", markComplete);
        ++levelEndsStarted;
        levelEndComplete = markComplete;
    }
    void resultShown() override {
        told("resultShown");
        levelEndAdShown = true;
        levelEnded = true;
        lock(false);
        ClipRef nMc = main->child("nMc");
        nMc->gotoAndStop("a1");
        nMc->setVisible(true);
    }
    void nextLevelChosen(int levelNumber) override {
        told("nextLevelChosen " + std::to_string(levelNumber));
        homeDialogUp = false;
        levelInPlay = false;
        drop();
        ++levelNexts;
    }

private:
    void told(std::string intent) { intents.push_back(std::move(intent)); }
    void told(const std::string& intent, bool yes) { told(intent + (yes ? " yes" : " no")); }
    void lock(bool on) {
        main->setPointerEnabled(!on);
        main->setChildrenPointerEnabled(!on);
    }
    void drop() {
        if (live && *live) (*live)->shutdown();
        if (live) live->reset();
    }
};

inline std::shared_ptr<const platform::ArtLibrary> testLevelArt() {
    std::vector<platform::ArtSource> sources;
    const std::filesystem::path dir = std::filesystem::path(LATCHKEY_TEST_DATA) / "engine" / "test_level" / "art";
    // The files of the folder itself: its subfolder level_select/ holds the level select's cards,
    // which are made from the shell's templates and belong with the shell's art.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back({entry.path().string(), text.str()});
    }
    // The shell's art holds the main timeline; this stand-in holds just the level holder and the
    // level-end ad clip.
    sources.push_back({"stand_in_main.json", R"({
      "main": "StandInMain",
      "symbols": {
        "StandInMain": { "frames": 5, "labels": { "a1": 1, "a4": 4, "a5": 5 },
          "elements": [ { "clip": "StandInHolder", "name": "StartGameMc" },
                        { "clip": "StandInAdClip", "name": "nMc", "visible": false } ] },
        "StandInHolder": { "elements": [ { "clip": "Level1Root", "name": "MainGameMc1" } ] },
        "StandInAdClip": { "frames": 2, "labels": { "a1": 1, "a2": 2 } }
      }
    })"});
    auto loaded = platform::loadArtSources(sources);
    EXPECT_TRUE(loaded.art) << "the test level's art is refused: " << loaded.error;
    return loaded.art;
}

class LevelWorld : public ::testing::Test, protected latchkey::testing::SimulatedPhone {
protected:
    LevelWorld() : SimulatedPhone(testLevelArt(), freshDataDir(), true, true) {
        loop_.setFrameHandler([this] { stage_.tick(); });
        auto main = stage_.create(art_->mainSymbol);
        stage_.rootPtr()->addChild(main);
        main_ = main;
        shell_.services = &services_;
        shell_.main = main_;
        shell_.live = &level_;
        level_ = Level::create<testlevel::TestLevel>(root(), services_, &shell_);
        tick();
    }

    ~LevelWorld() override {
        level_.reset();
        loop_.setFrameHandler({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    static std::filesystem::path freshDataDir() {
        static int counter = 0;  // one folder per world in this process
        auto dir = std::filesystem::temp_directory_path() /
                   ("latchkey-engine-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    ClipRef root() const { return main_->child("StartGameMc")->child("MainGameMc1"); }
    Level& level() { return *level_; }

    // A path below the level root, names joined by '/'.
    ClipRef at(const std::string& path) const {
        ClipRef clip = root();
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            clip = clip->child(path.substr(start, end - start));
            start = end + 1;
        }
        return clip;
    }

    // The part of a clip that can be seen: inside the stage and inside every mask above it.
    std::optional<platform::Rect> visiblePart(const ClipRef& clip) const {
        if (!clip || !clip->visible()) return std::nullopt;
        for (ClipRef up = clip->parent(); up; up = up->parent())
            if (!up->visible()) return std::nullopt;
        auto bounds = clip->stageBounds();
        if (!bounds) return std::nullopt;
        platform::Rect part = bounds->intersection({0, 0, 800, 480});
        for (ClipRef c = clip; c; c = c->parent()) {
            if (c->mask()) part = part.intersection(c->parent()->stageTransform().apply(*c->mask()));
        }
        if (part.empty()) return std::nullopt;
        return part;
    }

    bool shown(const std::string& path) const { return visiblePart(at(path)).has_value(); }

    // Pointer down and up at the centre of what can be seen of the clip, like the runner's tap.
    void tap(const std::string& path) {
        const auto part = visiblePart(at(path));
        ASSERT_TRUE(part) << "cannot tap " << path << ": it is not shown";
        const platform::Point p = part->centre();
        stage_.pointerDown(p);
        stage_.pointerUp(p);
    }
    void tapAt(double x, double y) {
        stage_.pointerDown({x, y});
        stage_.pointerUp({x, y});
    }

    // Down on panel icon md<item>, a straight move to the target over 8 ticks, 4 ticks at rest, up.
    void drag(int item, const std::string& path) {
        const auto from = visiblePart(at("PAN_MC/CONT_MC/md" + std::to_string(item)));
        ASSERT_TRUE(from) << "cannot drag item " << item << ": its icon is not in sight in the panel";
        const auto to = visiblePart(at(path));
        ASSERT_TRUE(to) << "cannot drag to " << path << ": it is not shown";
        dragBetween(from->centre(), to->centre());
    }
    void dragBetween(platform::Point a, platform::Point b) {
        stage_.pointerDown(a);
        for (int step = 1; step <= 8; ++step) {
            const double k = step / 8.0;
            stage_.pointerMove({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
            tick();
        }
        tick(4);
        stage_.pointerUp(b);
    }

    void wait(platform::TimeMs ms) { loop_.advanceBy(ms); }
    void tick(int n = 1) { loop_.advanceTicks(n); }
    bool locked() const { return !main_->childrenPointerEnabled(); }

    std::string label(const std::string& path) const { return at(path)->currentLabel(); }
    int flag(int f) const { return level_->flags.isSet(f) ? 1 : 0; }
    int taken(int item, int piece = 1) const { return level_->piecesTaken.at(item).isSet(piece) ? 1 : 0; }
    std::vector<int> panel() const { return level_->panelOrder; }

    // Puts an item in the panel as if it had been picked up (all its pieces for a multi-piece item).
    void give(int item) {
        auto& pieces = level_->piecesTaken.at(item);
        for (int p = 1; p <= pieces.count(); ++p) pieces.raise(p);
        if (pieces.count() > 1) {
            level_->piecesHeld = pieces.count();
            valuesOf(at("PAN_MC/CONT_MC/md" + std::to_string(item))).count = level_->piecesHeld;
        }
        level_->panelOrder.insert(level_->panelOrder.begin(), item);
        level_->panel().arrange();
    }
    ClipRef icon(int item) const { return at("PAN_MC/CONT_MC/md" + std::to_string(item)); }

    // --- common journeys
    void play() {
        tap("Play_level");
        tick();
    }
    // Saves, drops the level object and makes a fresh one on the start page, as the next visit does.
    void saveAndComeBack() {
        level().save();
        level_.reset();
        root()->gotoAndStop("PLAYPAGE");
        level_ = Level::create<testlevel::TestLevel>(root(), services_, &shell_);
        tick();
    }
    // The close-up of hotspot k of room 2, where the test level's puzzles are.
    std::string puzzleCloseup(int k) const {
        return "Clip2/m" + std::to_string(k) + "/m" + std::to_string(k) + "_1";
    }
    // Plays, goes to room 2, opens hotspot k and its puzzle panel (the close-up's clickmc).
    void openPuzzlePanel(int k) {
        play();
        right();
        open("Clip2/m" + std::to_string(k));
        tick();
        tap(puzzleCloseup(k) + "/clickmc");
    }
    // The test level with its tables changed by `change`, made afresh on its start page with the same art.
    void remakeWith(const std::function<void(LevelTables&)>& change) {
        auto tables = testlevel::TestLevel::tables();
        change(tables);
        level_.reset();
        root()->gotoAndStop("PLAYPAGE");
        level_ = Level::create(std::move(tables), root(), services_, &shell_);
        tick();
    }
    // Takes a loose or offered object and waits for its flight.
    void take(const std::string& path) {
        tap(path);
        wait(600);
    }
    void open(const std::string& hotspotPath) {
        tap(hotspotPath);
        tick();
    }
    void closeUp() {
        tap("DownBtn");
        tick(2);
    }
    void right() {
        tap("RightBtn");
        tick();
    }
    void left() {
        tap("LeftBtn");
        tick();
    }

    RecordingShell shell_;
    ClipRef main_;
    std::shared_ptr<Level> level_;
};

}  // namespace latchkey::engine::testing
