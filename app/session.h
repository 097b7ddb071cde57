// One run of the game: the clock, the art, the stage, the tweens, the save slots, the app's
// lifecycle, the simulated ad networks, the screen and the game itself, made in that order and torn
// down in the reverse one. The desktop and the headless runner each host one; they differ only in the
// network, link and sound services they pass in and in how they drive the clock.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/host/posix_files.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/simulated_ads.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/symbol.h"
#include "platform/tween.h"
#include "shell/game.h"
#include "shell/shell_contract.h"

namespace latchkey::app {

// Makes the game the session hosts in place of the composition root's (a stand-in in tests of the
// programs); empty: the game of the data the composition root read (openGameData).
using GameFactory = std::function<std::unique_ptr<Game>(const platform::Services&)>;
// What that game lacks in the art of a game of `levels` levels, one line per fault (empty: nothing).
using ArtCheck = std::function<std::vector<std::string>(const platform::ArtLibrary&, int levels)>;

// The services that differ between hosts; they must outlive the session.
struct HostServices {
    platform::NetworkStatus& network;
    platform::UrlOpener& urls;
    platform::SoundPlayer& sound;
};

class Session {
public:
    // Reads the game's data (openGameData) and loads the art from options.artDirs; null, with the
    // message in `error`, when the loader refuses the art, the game finds it lacks what it needs
    // (checkArt, then the levels' checks of the data, which an empty checkArt skips too) or the data is
    // refused. Nothing runs until start().
    static std::unique_ptr<Session> create(const Options& options, const std::filesystem::path& dataDir,
                                           const HostServices& host, std::string& error,
                                           const GameFactory& makeTheGame = {},
                                           const ArtCheck& checkArt = shellArtFaults);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Launches the game and sends the app's launch notice, at the clock's current time (0 for a
    // fresh session).
    void start();

    // Runs after the stage's own frame tick at every tick: where the desktop draws.
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    platform::EventLoop& loop() { return loop_; }
    const platform::ArtLibrary& art() const { return *art_; }
    platform::Stage& stage() { return stage_; }
    platform::Tweener& tweens() { return tweens_; }
    const platform::StoreFolder& stores() const { return stores_; }
    platform::AppLifecycle& app() { return app_; }
    platform::SimulatedAdNetwork& ads() { return ads_; }
    platform::Screen& screen() { return screen_; }
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }
    // What the game was made from: the number of its levels.
    const GameData& data() const { return data_; }
    const HostServices& host() const { return host_; }

private:
    Session(const Options& options, std::shared_ptr<const platform::ArtLibrary> art, GameData data,
            const std::filesystem::path& dataDir, const HostServices& host, const GameFactory& makeTheGame);
    // Takes the data folder's hold, or, when another copy of the game has it, keeps the saves in memory.
    void holdDataFolder(const std::filesystem::path& dataDir);

    GameData data_;  // first, so that it outlives the game made from it
    platform::EventLoop loop_;
    std::shared_ptr<const platform::ArtLibrary> art_;
    platform::Stage stage_;
    platform::Tweener tweens_;
    platform::PosixFiles files_;
    platform::StoreFolder stores_;
    std::shared_ptr<const void> folderHold_;  // this copy's hold on the data folder, when it has it
    platform::AppLifecycle app_;
    platform::SimulatedAdNetwork ads_;
    platform::Screen screen_;
    HostServices host_;
    platform::Services services_;
    std::unique_ptr<Game> game_;
    std::function<void()> frameHook_;
};

// The desktop's data folder: --data-dir, else $XDG_DATA_HOME/latchkey, else ~/.local/share/latchkey.
std::filesystem::path desktopDataDir(const Options& options);

// Makes the folder (and its parents) if it is not there; false, with the reason, when it cannot.
bool ensureFolder(const std::filesystem::path& dir, std::string& error);

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// this goes.
class TemporaryFolder {
public:
    // Null, with the reason, when no folder can be made. `preferred` is where it goes when a file can be
    // written there; else (or when empty) it goes in the system's temporary folder.
    static std::unique_ptr<TemporaryFolder> create(std::string& error, const std::filesystem::path& preferred = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace latchkey::app
