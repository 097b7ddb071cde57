// What the programs see of the game: it is launched on a stage, and it shows its fields by name to
// the scenario runner. The shell's MainClass is the real game; the programs never reach below this.
#pragma once

#include <memory>
#include <string>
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
    // The live level's tables, for the tools that reason about its data; null when none is live.
    virtual const engine::LevelTables* levelTables() const { return nullptr; }
};

std::unique_ptr<Game> makeGame(const platform::Services& services);
// The values the art is built with for the game made by makeGame (the shell's `$levels`). Each
// composition root defines it, with gameArtFaults for the same number of levels.
platform::ArtValues gameArtValues();
// What the game made by makeGame lacks in the art, one line per fault; the programs refuse art that
// lacks anything. Each composition root defines both.
std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art);
// Reads what the game needs besides the art (the level sheets): "" when it is sound, else the one
// message of the refusal, which stops the start as refused art does. Each composition root defines it.
std::string openGameData();

}  // namespace latchkey
