// The shell of the engine's test programs: the shell hosts three levels (or the number a program
// gives), and only level 1 has a level object here, of the class the program gives (the test level, or
// a broken copy of it).
#pragma once

#include <memory>
#include <string>

#include "engine/level.h"
#include "shell/main_class.h"

namespace latchkey::testlevel {

// The levels of the test programs' shell; the test level's art gives the two after level 1 plain roots.
inline constexpr int kShellLevels = 3;

template <typename LevelOne>
std::unique_ptr<Game> gameWithLevelOne(const platform::Services& services, int levels = kShellLevels) {
    return std::make_unique<MainClass>(
        services, levels,
        [](int number, platform::ClipRef root, const platform::Services& s,
           engine::ShellLink& shell) -> std::shared_ptr<engine::Level> {
            if (number == 1) return engine::Level::create<LevelOne>(std::move(root), s, &shell);
            return nullptr;
        },
        [](int number) { return number == 1 ? LevelOne::tables().walkthroughLink : std::string(); });
}

// The data of such a game, for its composition root's openGameData: the test level reads its sheet
// when its tables are first asked for, so there is nothing to read before the start.
template <typename LevelOne>
GameData dataWithLevelOne(int levels = kShellLevels) {
    return GameData(levels, [levels](const platform::Services& services) {
        return gameWithLevelOne<LevelOne>(services, levels);
    });
}

}  // namespace latchkey::testlevel
