// The composition root of the game: the shell, given the registry of levels.
#include "levels/registry.h"
#include "shell/main_class.h"

namespace latchkey {

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return std::make_unique<MainClass>(services, &levels::makeLevel);
}

}  // namespace latchkey
