// Level 1's rooms and inspection windows. The rooms stand in a row: the living room "a1", the study
// "a2", the playroom "a3" and the entrance hall "a4" with the front door. Each room sets up its own
// hotspots, then its animated room clips (m26 to m30), in the order listed.
#include "levels/level1/level1_parts.h"

namespace latchkey::levels::level1 {

std::vector<engine::RoomTable> rooms() {
    return {
        {},
        // "a1" living room: clock, flower pot, box, radiator, piggy bank, desk, mailbox, fuse box,
        // cabinet; the lamp m30; scissors on the floor.
        {1, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 30}, {4}},
        // "a2" study: bottle, wall safe, cabinet, stone tablet; a trowel on the floor.
        {10, 13, {10, 11, 12, 13}, {3}},
        // "a3" playroom: suit chest, shape panel; the capsule machine m28 and the wall hatch m29; a crank.
        {14, 15, {14, 15, 28, 29}, {19}},
        // "a4" entrance hall: ten hotspots, the bolts m26 and the front door m27; a corkscrew.
        {16, 25, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}, {16}},
    };
}

std::vector<int> windowItems() { return {0, 14, 12, 18}; }

std::vector<engine::WindowConsumption> windowConsumption() {
    return {
        {},
        {{1}, {0}},   // 1 postcard: never used up by its window
        {{0}, {13}},  // 2 envelope: used up when the mailbox key inside is taken
        {{0}, {24}},  // 3 little box: used up when the light bulb inside is taken
    };
}

}  // namespace latchkey::levels::level1
