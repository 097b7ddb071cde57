// The engine's test level: three small rooms whose hotspots, items, windows and puzzles use every
// rule layout, every close-up variant and both puzzle widgets, so that the engine is proven through
// real input before any real level's content exists. Its tables are a level sheet (sheet/*.json) with
// one C++ hook; the class only gives the level object the name the scenarios know it by.
#pragma once

#include "engine/level.h"

namespace latchkey::testlevel {

class TestLevel : public engine::Level {
public:
    TestLevel(platform::ClipRef root, const platform::Services& services);
    std::string className() const override { return "TestLevel"; }
    // The sheet's tables, read once; a refused sheet ends the program with its message.
    static engine::LevelTables tables();
};

}  // namespace latchkey::testlevel
