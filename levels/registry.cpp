// Level numbers to level classes.
#include "levels/registry.h"

#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"

namespace latchkey::levels {

std::shared_ptr<engine::Level> makeLevel(int number, platform::ClipRef root, const platform::Services& services,
                                         engine::ShellLink& shell) {
    switch (number) {
        case 1: return engine::Level::create<Level1>(std::move(root), services, &shell);
        case 2: return engine::Level::create<Level2>(std::move(root), services, &shell);
        case 3: return engine::Level::create<Level3>(std::move(root), services, &shell);
        default: return nullptr;
    }
}

engine::LevelTables tablesOf(int number) {
    switch (number) {
        case 1: return Level1::tables();
        case 2: return Level2::tables();
        default: return Level3::tables();
    }
}

}  // namespace latchkey::levels
