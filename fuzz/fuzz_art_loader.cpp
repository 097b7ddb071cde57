// Fuzz target: one file of art, loaded, checked against the shell's contract and, when it loads, its
// main symbol placed on a stage (the timeline built as the game builds it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/art_loader.h"
#include "levels/registry.h"
#include "platform/stage.h"
#include "shell/shell_contract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace latchkey;
    // As many levels as the game's levels folder holds, counted once.
    static const int levelCount = levels::Registry::open(levels::defaultLevelsDir()).count();
    const auto loaded = platform::loadArtSources({{"a.json", std::string(reinterpret_cast<const char*>(data), size)}},
                                                 shellArtValues(levelCount));
    if (!loaded.art) return 0;
    shellArtFaults(*loaded.art, levelCount);
    platform::Stage stage(loaded.art);
    if (auto main = stage.create(loaded.art->mainSymbol)) stage.rootPtr()->addChild(main);
    stage.tick();
    return 0;
}
