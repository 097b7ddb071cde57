// The session's construction and start, and the data folders the programs use.
#include "app/session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <stdlib.h>  // mkdtemp

#include "platform/art_loader.h"

namespace latchkey::app {

std::unique_ptr<Session> Session::create(const Options& options, const std::filesystem::path& dataDir,
                                         const HostServices& host, std::string& error,
                                         const GameFactory& makeTheGame) {
    auto loaded = platform::loadArtFolders(options.artDirs);
    if (!loaded.art) {
        error = loaded.error;
        return nullptr;
    }
    return std::unique_ptr<Session>(new Session(options, std::move(loaded.art), dataDir, host, makeTheGame));
}

Session::Session(const Options& options, std::shared_ptr<const platform::ArtLibrary> art,
                 const std::filesystem::path& dataDir, const HostServices& host, const GameFactory& makeTheGame)
    : art_(std::move(art)),
      stage_(art_),
      tweens_(loop_),
      stores_(dataDir),
      app_(options.android),
      ads_(loop_, app_, options.adsFill),
      screen_(stage_),
      host_(host),
      services_{loop_, stage_, tweens_, stores_, app_, host.network, host.urls, host.sound, ads_.bannerSdk(),
                ads_.videoSdk()} {
    screen_.addOverlay(&ads_);
    loop_.setFrameHandler([this] {
        stage_.tick();
        if (frameHook_) frameHook_();
    });
    game_ = makeTheGame(services_);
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "latchkey";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "latchkey";
    return std::filesystem::temp_directory_path() / "latchkey";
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

std::unique_ptr<TemporaryFolder> TemporaryFolder::create(std::string& error, const std::filesystem::path& given) {
    std::error_code ec;
    const std::filesystem::path base = given.empty() ? std::filesystem::temp_directory_path(ec) : given;
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return nullptr;
    }
    std::string pattern = (base / "latchkey-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = pattern + ": cannot make a temporary folder: " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(std::filesystem::path(buffer.data())));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace latchkey::app
