// Level 1's number-wheel puzzles. The targets are frame numbers of the wheels and match the codes
// drawn in the art:
// - hotspot 11, the wall safe in the study: digits 4 7 2 9, on the note pinned in the playroom;
// - hotspot 14, the suit chest in the playroom: heart, club, spade, diamond, shown by the desk lamp
//   of hotspot 17 once its bulb is in and it is switched on;
// - hotspot 19, the steel box in the hall: digits 1 9 3 6, on the back of the postcard (window 1).
// A digit wheel shows digit d on frame d + 1; a suit wheel shows spade, heart, diamond, club on frames 1 to 4.
#include "levels/level1/level1_parts.h"

namespace latchkey::levels::level1 {

namespace {
constexpr int kDigitPositions = 10;
constexpr int kSuitPositions = 4;
enum Suit { Spade = 1, Heart = 2, Diamond = 3, Club = 4 };

int digit(int d) { return d + 1; }
}  // namespace

engine::WheelPuzzle wallSafeWheels() {
    engine::WheelPuzzle p;
    p.id = 11;
    p.positions = kDigitPositions;
    p.target = {digit(4), digit(7), digit(2), digit(9)};
    return p;
}

engine::WheelPuzzle suitChestWheels() {
    engine::WheelPuzzle p;
    p.id = 14;
    p.positions = kSuitPositions;
    p.target = {Heart, Club, Spade, Diamond};
    p.gateFlag = 30;  // the lamp of hotspot 17 has shown the suits
    return p;
}

engine::WheelPuzzle steelBoxWheels() {
    engine::WheelPuzzle p;
    p.id = 19;
    p.positions = kDigitPositions;
    p.target = {digit(1), digit(9), digit(3), digit(6)};
    p.gateFlag = 44;  // the postcard has been looked at
    p.item = 14;      // and it is used up when the box opens
    return p;
}

}  // namespace latchkey::levels::level1
