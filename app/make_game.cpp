// The composition root of the game: the shell, given the registry of levels.
#include "levels/registry.h"
#include "shell/main_class.h"
#include "shell/shell_contract.h"

namespace latchkey {

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return std::make_unique<MainClass>(services, &levels::makeLevel);
}

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) { return shellArtFaults(art); }

}  // namespace latchkey
