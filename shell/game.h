// What the programs see of the game: it is launched on a stage, and it shows its fields by name to
// the scenario runner. The shell's MainClass is the real game; the programs never reach below this.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/art_loader.h"
#include "platform/clip.h"
#include "platform/inspect.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/symbol.h"

namespace latchkey {

namespace engine {
struct LevelTables;
}

class Game {
public:
    virtual ~Game() = default;

    // Puts the main timeline on the stage and runs the app's start-up, as a launch on the phone does.
    virtual void launch() = 0;

    virtual platform::ClipRef mainTimeline() const = 0;
    // True while the whole-screen input lock is on.
    virtual bool inputLocked() const = 0;

    // The shell's fields by name; the live level object's, or null when none is live.
    virtual const platform::FieldTable& shellFields() const = 0;
    virtual const platform::FieldTable* levelFields() const = 0;
    // "none", or the class of the live level object: "Level1", "Level2", "Level3".
    virtual std::string levelObjectName() const = 0;
    // Why the live level's Load would refuse `slot` ("" when it would load it, or no level is live).
    virtual std::string levelSlotRefusal(const platform::StoreValue& slot) const = 0;
    // What a save of the live level (a focus loss, the back key) would write to its slot now; none
    // when it would write nothing (no level live, or not on the game screen).
    virtual std::optional<platform::StoreValue> levelSaveContents() const { return std::nullopt; }
    // The live level's tables, for the tools that reason about its data; null when none is live.
    virtual const engine::LevelTables* levelTables() const { return nullptr; }
};

// What a composition root reads before the start besides the art (the level sheets): the number of
// levels, which sizes the shell and its art (`$levels`, shellArtValues), and the game made from what
// it read. The session keeps it for the run; nothing of it is global.
class GameData {
public:
    using Maker = std::function<std::unique_ptr<Game>(const platform::Services&)>;
    // Why the levels cannot be played on the art, as one message; empty when they can.
    using LevelArtCheck = std::function<std::string(const platform::ArtLibrary&)>;

    GameData(int levelCount, Maker makeGame, LevelArtCheck checkLevelArt = {})
        : levelCount_(levelCount), makeGame_(std::move(makeGame)), checkLevelArt_(std::move(checkLevelArt)) {}

    int levelCount() const { return levelCount_; }
    std::unique_ptr<Game> makeGame(const platform::Services& services) const { return makeGame_(services); }
    std::string levelArtRefusal(const platform::ArtLibrary& art) const {
        return checkLevelArt_ ? checkLevelArt_(art) : std::string();
    }

private:
    int levelCount_;
    Maker makeGame_;
    LevelArtCheck checkLevelArt_;
};

// Reads the game's data, the level sheets from `levelsDir` when given (--levels) and else from the
// folder the composition root was built with. `refusal` is "" when it is sound, else the one message of
// the refusal, which stops the start as refused art does (the data then still holds the number of
// levels found). Each composition root defines it.
GameData openGameData(const std::optional<std::filesystem::path>& levelsDir, std::string& refusal);

}  // namespace latchkey
