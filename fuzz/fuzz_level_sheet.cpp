// Fuzz target: a level's sheet as one file (a sheet's sections may be spread over its files or all be
// in one), read by the strict reader and checked as the tables of a level. Whatever it lets through
// is then taken as a level by the slot reader and the slot writer, on a slot of a fresh start of it,
// as the level does when it saves and loads, and its parts' footprints worked out, as the dead-end
// search does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sheet/level_sheet.h"
#include "engine/progress/footprint.h"
#include "engine/progress/save_slot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace latchkey::engine;
    const LevelSheetResult sheet =
        readLevelSheet({{"sheet.json", std::string(reinterpret_cast<const char*>(data), size)}});
    if (!sheet.tables) return 0;
    const SlotReading fresh = progressFromSlot(progressToSlot(ProgressState::fresh(*sheet.tables)), *sheet.tables);
    if (!fresh.state) __builtin_trap();  // a level's own fresh start must load
    const LevelFootprint footprint = footprintOf(*sheet.tables);
    for (const PartFootprint& part : footprint.parts)
        for (const ProgressRef& ref : part.writes)
            if (!part.reads.count(ref)) __builtin_trap();  // a part reads what it writes
    return 0;
}
