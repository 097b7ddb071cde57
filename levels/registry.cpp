// The levels' folders counted, their sheets read, and the level objects made from them.
#include "levels/registry.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/sheet/level_sheet.h"

namespace latchkey::levels {

namespace {

// Finds the level folders, reads their sheets and hands out level objects built from the tables.
// Registry::open lists the folder numbers, checks that they run 1, 2, 3 without a gap, then reads
// and cross-checks the sheets, stopping at the first fault. The lookups afterwards work only on
// the tables it kept, so a refused registry still has its count but answers null or empty.
// tablesOf bypasses the registry and reads one sheet from disk again.
std::string folderName(int number) { return "level" + std::to_string(number); }

// The numbers k of the folders named level<k> (k from 1, written without leading zeros), in order.
std::vector<int> levelFolders(const std::filesystem::path& dir) {
    std::vector<int> numbers;
    std::error_code ec;
    // With the error code passed in, a missing or unreadable folder gives an empty loop instead of
    // an exception, and open then reports that there are no level folders.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The size test must come before name[5], which a bare "level" does not have.
        if (name.rfind("level", 0) != 0 || name.size() == 5 || name[5] == '0' || !entry.is_directory(ec)) continue;
        int number = 0;
        const char* end = name.data() + name.size();
        const auto [at, fault] = std::from_chars(name.data() + 5, end, number);
        // The whole rest of the name must be the number: "level2b" stops at the b and is skipped,
        // as is a number too large for an int.
        if (fault == std::errc() && at == end) numbers.push_back(number);
    }
    // Directory iteration has no set order, and the gap check in open needs ascending numbers.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Level `number` read from its folder under `dir`: the tables, or the refusal.
engine::LevelSheetResult readLevel(const std::filesystem::path& dir, int number) {
    const std::filesystem::path folder = dir / folderName(number);
    auto sheet = engine::loadLevelFolder(folder);
    if (sheet.tables && sheet.tables->levelNumber != number) {
        sheet.error = folder.generic_string() + ": the sheet says it is level " +
                      std::to_string(sheet.tables->levelNumber);
        // Callers test only whether tables are present, so a mismatched sheet must lose them to
        // count as refused.
        sheet.tables.reset();
    }
    return sheet;
}

}  // namespace

std::filesystem::path defaultLevelsDir() { return LATCHKEY_DEFAULT_LEVELS_DIR; }

Registry Registry::open(const std::filesystem::path& dir) {
    Registry read;
    const std::vector<int> numbers = levelFolders(dir);
    // With folders 1, 2 and 4 the count stops at 2, because index 2 holds 4 and not 3; the refusal
    // then names level4 and the absent level3.
    const int found = static_cast<int>(numbers.size());
    while (read.count_ < found && numbers[static_cast<std::size_t>(read.count_)] == read.count_ + 1) ++read.count_;
    if (numbers.empty()) {
        read.refusal_ = dir.generic_string() + ": no level folders (level1, level2, ...)";
        return read;
    }
    if (read.count_ < found) {
        const int after = numbers[static_cast<std::size_t>(read.count_)];
        read.refusal_ = (dir / folderName(after)).generic_string() + ": there is no " + folderName(read.count_ + 1) +
                        " before it (the levels are numbered from 1 without a gap)";
        return read;
    }
    for (int k = 1; k <= read.count_; ++k) {
        auto sheet = readLevel(dir, k);
        if (!sheet.tables) {
            read.refusal_ = sheet.error;
            // Drops the levels already read, while count_ keeps its value.
            read.tables_.clear();
            break;
        }
        // Each level keeps its own save slot: one naming another's would set that one's slot aside.
        const std::string& store = sheet.tables->storeName;
        const auto other = std::find_if(read.tables_.begin(), read.tables_.end(),
                                        [&](const engine::LevelTables& t) { return t.storeName == store; });
        if (other != read.tables_.end()) {
            read.refusal_ = (dir / folderName(k)).generic_string() + ": the store \"" + store + "\" is level " +
                            std::to_string(other->levelNumber) + "'s already (each level keeps its own save slot)";
            read.tables_.clear();
            break;
        }
        // Appending in number order puts level k at index k - 1, which tables() relies on. The
        // move comes last because `store` refers into the sheet.
        read.tables_.push_back(std::move(*sheet.tables));
    }
    return read;
}

const engine::LevelTables* Registry::tables(int number) const {
    // Bounded by the tables held, not by count_, which can be larger after a refusal.
    if (number < 1 || number > static_cast<int>(tables_.size())) return nullptr;
    return &tables_[static_cast<std::size_t>(number - 1)];
}

std::string_view Registry::walkthrough(int number) const {
    const engine::LevelTables* level = tables(number);
    // The view points into the registry's own string, so it must not outlive the registry.
    return level ? std::string_view(level->walkthroughLink) : std::string_view();
}

std::shared_ptr<engine::Level> Registry::makeLevel(int number, platform::ClipRef root,
                                                   const platform::Services& services,
                                                   engine::ShellLink& shell) const {
    const engine::LevelTables* level = tables(number);
    return level ? engine::Level::create(*level, std::move(root), services, &shell) : nullptr;
}

engine::LevelTables tablesOf(int number) {
    auto sheet = number >= 1 ? readLevel(defaultLevelsDir(), number) : engine::LevelSheetResult{};
    if (sheet.tables) return std::move(*sheet.tables);
    engine::LevelTables none;
    none.levelNumber = number;
    return none;
}

}  // namespace latchkey::levels
