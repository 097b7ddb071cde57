// Fuzz target: the bytes of a level's save slot file, read by the store, checked by the slot reader for
// each level, and written back (the writer must take whatever the reader let through).
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/progress/save_slot.h"
#include "levels/registry.h"
#include "platform/memory_files.h"
#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace latchkey;
    static const engine::LevelTables tables[] = {levels::tablesOf(1), levels::tablesOf(2), levels::tablesOf(3)};
    // The store says what it sets aside on stderr; thousands of runs a second need none of it.
    static const bool quiet = [] {
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    platform::MemoryFiles files;
    files.files["slots/torvi1.json"] = std::string(reinterpret_cast<const char*>(data), size);
    const platform::StoreFolder folder("slots", files);
    auto store = folder.open("torvi1");
    for (const auto& level : tables) {
        const auto reading = engine::progressFromSlot(store->data(), level);
        if (reading.state) store->assign(engine::progressToSlot(*reading.state));
    }
    store->flush();
    return 0;
}
