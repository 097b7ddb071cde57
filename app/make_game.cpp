// The composition root of the game: the shell, given the registry of the levels in the levels folder.
#include "levels/registry.h"
#include "shell/level_art_contract.h"
#include "shell/main_class.h"

namespace latchkey {

namespace {

// The folder the game's levels are read from unless --levels names another: the shipped one, or a test
// game's built with its own (tests/shell/fourth_level).
std::filesystem::path gameLevelsDir() {
#ifdef LATCHKEY_GAME_LEVELS_DIR
    return LATCHKEY_GAME_LEVELS_DIR;
#else
    return levels::defaultLevelsDir();
#endif
}

}  // namespace

GameData openGameData(const std::optional<std::filesystem::path>& levelsDir, std::string& refusal) {
    const std::filesystem::path dir = levelsDir.value_or(gameLevelsDir());
    auto registry = std::make_shared<const levels::Registry>(levels::Registry::open(dir));
    refusal = registry->refusal();
    // The checks the art lint makes of each level's art, run on the art the game starts with.
    auto checkLevelArt = [registry](const platform::ArtLibrary& art) {
        std::vector<artlint::LevelEntry> levels;
        for (int k = 1; k <= registry->count(); ++k)
            if (const engine::LevelTables* tables = registry->tables(k); tables && artHoldsLevel(art, k))
                levels.push_back({k, *tables});
        return levelArtRefusal(art, levels);
    };
    return GameData(registry->count(), [registry](const platform::Services& services) {
        // The game's level factory and links keep the registry for as long as the game lives.
        return std::make_unique<MainClass>(
            services, registry->count(),
            [registry](int number, platform::ClipRef root, const platform::Services& s, engine::ShellLink& shell) {
                return registry->makeLevel(number, std::move(root), s, shell);
            },
            [registry](int number) { return std::string(registry->walkthrough(number)); });
    }, std::move(checkLevelArt));
}

}  // namespace latchkey
