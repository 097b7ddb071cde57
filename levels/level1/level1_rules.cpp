// Level 1's item-use rules, one positional row per item. Four layouts are used: a drop on an open
// close-up (ZoomDropRule), a drop on a room-view clip (RoomDropRule, the capsule machine m28), the
// two halves of the medallion in their slots (PieceSlotRule), the three tokens of the shape panel
// (GroupSlotRule), and drops on the open inspection window (WindowDropRule).
#include "levels/level1/level1_parts.h"

namespace latchkey::levels::level1 {

namespace {

using engine::RuleList;
using engine::RuleRow;

// A drop on the close-up of `hotspot` while it shows `label`, setting `flag`.
RuleRow zoomDrop(int flag, int hotspot, const char* label) {
    return RuleRow{{}, 1, 1, 1, 1, RuleList{flag}, RuleList{hotspot}, RuleList{label}};
}

// A drop on the room clip m<clip> of the room on root frame `roomFrame` while it shows `label`.
RuleRow roomDrop(int flag, int clip, const char* label, int roomFrame) {
    return RuleRow{{}, 1, 1, 1, 2, RuleList{flag}, RuleList{clip}, RuleList{label}, RuleList{roomFrame}};
}

// One token of the three that fill the shape panel of hotspot 15; flag 20 once all lie there.
RuleRow shapeToken(int flag) {
    return RuleRow{{}, 1, 1, 2, 1, 2, 2, RuleList{flag}, RuleList{15}, RuleList{"a1"}, RuleList{20},
                   RuleList{21, 22, 23}, 1};
}

// A drop on the content of window `window` while it shows `label`.
RuleRow windowDrop(int flag, int window, const char* label) {
    return RuleRow{{}, 2, 1, 1, RuleList{flag}, RuleList{window}, RuleList{label}};
}

}  // namespace

std::vector<RuleRow> rules() {
    return {
        RuleRow{},
        zoomDrop(1, 1, "a1"),         // 1 clock key: the cuckoo clock
        roomDrop(27, 28, "a2", 4),    // 2 coin: the capsule machine, once its crank is on
        zoomDrop(4, 2, "a1"),         // 3 trowel: the flower pot
        zoomDrop(5, 3, "a1"),         // 4 scissors: the strap of the wooden box
        zoomDrop(6, 3, "a3"),         // 5 small key: the padlock of the wooden box
        zoomDrop(7, 4, "a1"),         // 6 magnet on a string: behind the radiator
        windowDrop(47, 3, "a3"),      // 7 screwdriver: the screws of the little box (window 3)
        zoomDrop(38, 25, "a1"),       // 8 bronze key: the lower door lock
        zoomDrop(8, 5, "a1"),         // 9 hammer: the piggy bank
        zoomDrop(31, 18, "a1"),       // 10 pliers: the wire of the birdcage
        RuleRow{{}, 1, 2, 1, 1, 1, RuleList{16, 17}, RuleList{"s", "s"}, RuleList{13, 13}, RuleList{"a1", "a1"},
                18},                  // 11 medallion halves: the hollow of the stone tablet
        zoomDrop(22, 16, "a1"),       // 12 envelope: opens window 2 (this row never fires)
        zoomDrop(10, 7, "a1"),        // 13 mailbox key: the mailbox
        zoomDrop(32, 20, "a1"),       // 14 postcard: opens window 1 (this row never fires)
        zoomDrop(11, 8, "a1"),        // 15 fuse: the fuse box
        zoomDrop(13, 10, "a1"),       // 16 corkscrew: the bottle
        zoomDrop(15, 12, "a1"),       // 17 cabinet key: the cabinet
        zoomDrop(34, 21, "a1"),       // 18 little box: opens window 3 (this row never fires)
        roomDrop(26, 28, "a1", 4),    // 19 crank: the capsule machine
        zoomDrop(28, 16, "a1"),       // 20 gear: the music box
        shapeToken(21),               // 21 red circle token
        shapeToken(22),               // 22 blue triangle token
        shapeToken(23),               // 23 green square token
        zoomDrop(29, 17, "a1"),       // 24 light bulb: the desk lamp
        zoomDrop(34, 21, "a1"),       // 25 fishing net: the fish tank
        zoomDrop(33, 20, "a1"),       // 26 walking cane: the key high on the shelf
        zoomDrop(36, 24, "a1"),       // 27 silver key: the upper door lock
        zoomDrop(35, 23, "a1"),       // 28 battery: the toy robot
        windowDrop(46, 3, "a1"),      // 29 tiny key: the keyhole of the little box (window 3)
    };
}

}  // namespace latchkey::levels::level1
