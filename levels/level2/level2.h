// Level 2: five rooms in a row, 28 hotspots and a room animation, 37 items, seven windows.
#pragma once

#include "engine/level.h"

namespace latchkey::levels {

class Level2 : public engine::Level {
public:
    Level2(platform::ClipRef root, const platform::Services& services);
    std::string className() const override { return "Level2"; }
    static engine::LevelTables tables();
};

}  // namespace latchkey::levels
