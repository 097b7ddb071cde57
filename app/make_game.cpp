// The composition root of the game: the shell, given the registry of levels.
#include "levels/registry.h"
#include "shell/main_class.h"
#include "shell/settings.h"
#include "shell/shell_contract.h"

namespace latchkey {

static_assert(settings::walkthroughLinks.size() == static_cast<std::size_t>(levels::kLevelCount),
              "every level needs its row in the shell's settings");

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return std::make_unique<MainClass>(services, levels::kLevelCount, &levels::makeLevel);
}

platform::ArtValues gameArtValues() { return shellArtValues(levels::kLevelCount); }

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) {
    return shellArtFaults(art, levels::kLevelCount);
}

std::string openGameData() { return levels::openLevels(levels::defaultLevelsDir()); }

}  // namespace latchkey
