// Level 1: four rooms in a row, 25 hotspots, 29 items, three windows.
#pragma once

#include "engine/level.h"

namespace latchkey::levels {

class Level1 : public engine::Level {
public:
    Level1(platform::ClipRef root, const platform::Services& services);
    std::string className() const override { return "Level1"; }
    static engine::LevelTables tables();
};

}  // namespace latchkey::levels
