// The session's construction and start, and the data folders the programs use.
#include "app/session.h"

#include <iostream>
#include <system_error>

#include "platform/art_loader.h"
#include "platform/host/machine_folders.h"

namespace latchkey::app {

std::unique_ptr<Session> Session::create(const Options& options, const std::filesystem::path& dataDir,
                                         const HostServices& host, std::string& error,
                                         const GameFactory& makeTheGame, const ArtCheck& checkArt) {
    // The data is read first, for the number of levels the art is built for; a refusal is told after
    // the art's, as the art is what a player would mend first.
    std::string refused;
    GameData data = openGameData(options.levelsDir, refused);
    auto loaded = platform::loadArtFolders(options.artDirs, shellArtValues(data.levelCount()));
    if (!loaded.art) {
        error = loaded.error;
        return nullptr;
    }
    // Art without a child the game's code needs would start and then stall (a loader that never ends, a
    // page without its button): it is refused here with what is missing.
    if (const auto faults = checkArt ? checkArt(*loaded.art, data.levelCount()) : std::vector<std::string>{};
        !faults.empty()) {
        error = "the art lacks what the game needs:";
        for (const auto& fault : faults) error += "\n  " + fault;
        return nullptr;
    }
    // So would a level whose own art lacks what the engine and its tables name (a blank room, a back
    // key that does nothing): the checks the art lint makes of it, with the lint's lines.
    if (checkArt) {
        if (std::string levelRefusal = data.levelArtRefusal(*loaded.art); !levelRefusal.empty()) {
            error = std::move(levelRefusal);
            return nullptr;
        }
    }
    // A refused level sheet stops the start as refused art does: with the reader's one message.
    if (!refused.empty()) {
        error = std::move(refused);
        return nullptr;
    }
    return std::unique_ptr<Session>(
        new Session(options, std::move(loaded.art), std::move(data), dataDir, host, makeTheGame));
}

Session::Session(const Options& options, std::shared_ptr<const platform::ArtLibrary> art, GameData data,
                 const std::filesystem::path& dataDir, const HostServices& host, const GameFactory& makeTheGame)
    : data_(std::move(data)),
      art_(std::move(art)),
      stage_(art_),
      tweens_(loop_),
      stores_(dataDir, files_),
      app_(options.android),
      ads_(loop_, app_, options.adsFill),
      screen_(stage_),
      host_(host),
      services_{loop_, stage_, tweens_, stores_, app_, host.network, host.urls, host.sound, ads_.bannerSdk(),
                ads_.videoSdk()} {
    holdDataFolder(dataDir);
    screen_.addOverlay(&ads_);
    loop_.setFrameHandler([this] {
        stage_.tick();
        if (frameHook_) frameHook_();
    });
    game_ = makeTheGame ? makeTheGame(services_) : data_.makeGame(services_);
}

void Session::holdDataFolder(const std::filesystem::path& dataDir) {
    // Two copies saving into one folder would race each other's saves: the first holds the folder, a
    // second plays on without saving rather than refuse a player who opened the game twice. A folder
    // that cannot be locked (read-only, no locks on its disk) is saved into as the disk allows.
    auto hold = files_.holdFolder(dataDir);
    if (hold.status == platform::FolderHoldStatus::heldByAnother) {
        stores_.stopWriting("another copy of the game holds the saves in " + dataDir.string());
        std::cerr << "latchkey: another copy of the game holds the saves in " << dataDir.string()
                  << "; this one plays without saving\n";
    }
    folderHold_ = std::move(hold.hold);
}

Session::~Session() {
    // The game goes first: its handlers point into everything else here.
    game_.reset();
    loop_.setFrameHandler({});
}

void Session::start() {
    game_->launch();
    app_.invoked.emit();
}

std::filesystem::path desktopDataDir(const Options& options) {
    if (options.dataDir) return *options.dataDir;
    return platform::userDataFolder("latchkey");
}

bool ensureFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = dir.string() + ": cannot make the folder: " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = dir.string() + ": not a folder";
        return false;
    }
    return true;
}

std::unique_ptr<TemporaryFolder> TemporaryFolder::create(std::string& error, const std::filesystem::path& preferred) {
    auto path = platform::makeFreshTemporaryFolder("latchkey-", error, preferred);
    if (!path) return nullptr;
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(std::move(*path)));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace latchkey::app
