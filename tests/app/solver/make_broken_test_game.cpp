// A small broken copy of the engine's test level, for the solver's tests: only the hotspots on the
// way to the exit open (1 to 4 in room 1, the exit 11 in room 3), and a dead end is planted: the key
// (item 1) also fits the lock of hotspot 3, where it is used up, yet only hotspot 1 turns it into
// item 2, which the exit needs. A player who tries the key on hotspot 3 first can no longer finish.
#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey {
namespace {

using engine::RuleList;
using engine::RuleRow;

class KeyUsedUpTestLevel : public engine::Level {
public:
    KeyUsedUpTestLevel(platform::ClipRef root, const platform::Services& services)
        : engine::Level(tables(), std::move(root), services) {}
    std::string className() const override { return "TestLevel"; }

    static engine::LevelTables tables() {
        engine::LevelTables t = testlevel::TestLevel::tables();
        // Two places for the key, as item 7 has two: either one hides it for good.
        t.rules.at(1) = RuleRow{{}, 1, 1, 1, 1, L{1, 3}, L{1, 3}, L{"a1", "a1"}};
        // A finished hotspot never opens: everything off the way stays shut, to keep the copy small.
        for (const int shut : {5, 6, 7, 8, 9, 10, 12}) t.initialComplete.raise(shut);
        return t;
    }

private:
    using L = RuleList;
};

}  // namespace

GameData openGameData(const std::optional<std::filesystem::path>&, std::string&) {
    return testlevel::dataWithLevelOne<KeyUsedUpTestLevel>();
}

}  // namespace latchkey
