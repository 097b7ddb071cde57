// The engine's test level: three small rooms whose hotspots, items, windows and puzzles use every
// rule layout, every close-up variant and both puzzle widgets, so that the engine is proven through
// real input before any real level's content exists.
#pragma once

#include "engine/level.h"

namespace latchkey::testlevel {

class TestLevel : public engine::Level {
public:
    TestLevel(platform::ClipRef root, const platform::Services& services);
    std::string className() const override { return "TestLevel"; }
    static engine::LevelTables tables();
};

// Pieces of the tables, kept apart so that the script sheet reads on its own.
engine::SceneScripts testLevelScripts();

}  // namespace latchkey::testlevel
