// The composition root of the four-level test game: the game's three levels and a fourth added as a
// level is added to the game, as a folder of art and a sheet (the fixture beside this file, which the
// game does not ship). The shell, its art and its contract are sized by the count given here.
#include "engine/sheet/level_sheet.h"
#include "levels/registry.h"
#include "shell/main_class.h"
#include "shell/shell_contract.h"

namespace latchkey {

namespace {

constexpr int kLevels = levels::kLevelCount + 1;

engine::LevelTables& fourthLevel() {
    static engine::LevelTables tables;
    return tables;
}

}  // namespace

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return std::make_unique<MainClass>(
        services, kLevels,
        [](int number, platform::ClipRef root, const platform::Services& s,
           engine::ShellLink& shell) -> std::shared_ptr<engine::Level> {
            if (number == kLevels) return engine::Level::create(fourthLevel(), std::move(root), s, &shell);
            return levels::makeLevel(number, std::move(root), s, shell);
        });
}

platform::ArtValues gameArtValues() { return shellArtValues(kLevels); }

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) { return shellArtFaults(art, kLevels); }

std::string openGameData() {
    if (std::string refused = levels::openLevels(levels::defaultLevelsDir()); !refused.empty()) return refused;
    auto sheet = engine::loadLevelFolder(LATCHKEY_FOURTH_LEVEL_SHEET);
    if (!sheet.tables) return sheet.error;
    fourthLevel() = std::move(*sheet.tables);
    return "";
}

}  // namespace latchkey
