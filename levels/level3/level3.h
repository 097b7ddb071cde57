// Level 3: four rooms, 38 hotspots (three start closed), 38 items, six windows.
#pragma once

#include "engine/level.h"

namespace latchkey::levels {

class Level3 : public engine::Level {
public:
    Level3(platform::ClipRef root, const platform::Services& services);
    std::string className() const override { return "Level3"; }
    static engine::LevelTables tables();
};

}  // namespace latchkey::levels
