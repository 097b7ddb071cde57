// The levels' sheets, read once per run, and the level objects made from them.
#include "levels/registry.h"

#include <optional>
#include <vector>

#include "engine/sheet/level_sheet.h"

namespace latchkey::levels {

namespace {

struct Shelf {
    std::vector<engine::LevelTables> tables;  // by level number, from 1
    std::string error;
};

std::optional<Shelf>& shelf() {
    static std::optional<Shelf> opened;
    return opened;
}

const Shelf& openedShelf() {
    if (!shelf()) openLevels(defaultLevelsDir());
    return *shelf();
}

}  // namespace

std::filesystem::path defaultLevelsDir() { return LATCHKEY_DEFAULT_LEVELS_DIR; }

std::string openLevels(const std::filesystem::path& dir) {
    Shelf read;
    for (int k = 1; k <= kLevelCount; ++k) {
        auto sheet = engine::loadLevelFolder(dir / ("level" + std::to_string(k)));
        if (!sheet.tables) {
            read.error = sheet.error;
            read.tables.clear();
            break;
        }
        if (sheet.tables->levelNumber != k) {
            read.error = (dir / ("level" + std::to_string(k))).generic_string() + ": the sheet says it is level " +
                         std::to_string(sheet.tables->levelNumber);
            read.tables.clear();
            break;
        }
        read.tables.push_back(std::move(*sheet.tables));
    }
    shelf() = std::move(read);
    return shelf()->error;
}

std::shared_ptr<engine::Level> makeLevel(int number, platform::ClipRef root, const platform::Services& services,
                                         engine::ShellLink& shell) {
    const Shelf& opened = openedShelf();
    if (number < 1 || number > static_cast<int>(opened.tables.size())) return nullptr;
    return engine::Level::create(opened.tables[static_cast<std::size_t>(number - 1)], std::move(root), services,
                                 &shell);
}

engine::LevelTables tablesOf(int number) {
    const Shelf& opened = openedShelf();
    if (number < 1 || number > static_cast<int>(opened.tables.size())) {
        engine::LevelTables none;
        none.levelNumber = number;
        return none;
    }
    return opened.tables[static_cast<std::size_t>(number - 1)];
}

}  // namespace latchkey::levels
