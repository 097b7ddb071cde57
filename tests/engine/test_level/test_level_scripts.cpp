// The test level's script sheet: one line per clip, naming the variant and its flags and items.
#include "engine/order_puzzle.h"
#include "engine/script_variants.h"
#include "engine/wheel_puzzle.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey::testlevel {

using namespace engine::script;
using engine::ClipScript;
using engine::HotspotScript;
using engine::OrderPuzzle;
using engine::WheelPuzzle;

// Builds the scripts that TestLevel::tables() in test_level_tables.cpp stores as t.scripts. Map
// keys are hotspot, room clip and window numbers; the flag and item numbers must agree with the
// rule rows and completion lists there. Hotspot 1 shows the chain: item 1's rule row sets flag 1
// on hotspot 1, the drop then offers item 2, and taking item 2 completes the hotspot.
engine::SceneScripts testLevelScripts() {
    engine::SceneScripts s;

    // Room 1
    s.hotspots[1] = {picture(isSet(1)), drop(1, {2}), {}, {}};
    s.hotspots[2] = {picture3(isSet(2), taken(3)), clickToAdvance(2, {3}), {}, {}};
    // Items 3 and 4 both drop here, at "a1" with flag 3 and at "a3" with flag 4; item 6, offered
    // last, completes the hotspot.
    s.hotspots[3] = {picture3(isSet(3), isSet(4)), twoSteps(3, 4, {6}), {}, {}};
    s.hotspots[4] = {picture(isSet(7)), effectInRoom(5, 7), {}, {}};
    // The chest opens once hotspot 4's effect has been seen; it then opens hotspot 2 for good.
    s.roomClips[20] = roomAnimation(8, isSet(7), "a3", {offer({8}), clearComplete(2), rearmRoom()});

    // Room 2
    s.hotspots[5] = {picture(isSet(10)), revealByClick(9, 10), {}, {}};
    WheelPuzzle wheelsOf6;
    wheelsOf6.id = 6;
    wheelsOf6.positions = 4;
    wheelsOf6.target = {2, 3, 1};
    wheelsOf6.gateFlag = 10;  // the clue of hotspot 5
    s.hotspots[6] = {picture(isSet(11)), puzzlePanel(11, wheels(wheelsOf6), {9}), {}, {}};
    OrderPuzzle orderOf7;
    orderOf7.id = 7;
    orderOf7.buttons = 4;
    orderOf7.sequence = {3, 1, 4};
    s.hotspots[7] = {picture(isSet(12)), puzzlePanel(12, order(orderOf7), {10}), {}, {}};
    // Flag 11 is the one the wheels of hotspot 6 set, so this clip waits for that puzzle.
    s.hotspots[8] = {picture(isSet(13)), playsOnTrigger(13, isSet(11), {11}), {}, {}};
    s.roomClips[21] = drop(14, {12});

    // Room 3
    s.hotspots[9] = {picture(isSet(17)),
                     {{{"a1", {when(isSet(17), {gotoStop("a3")},
                                    {stop(), when(isSet(15), {show("s1")}), when(isSet(16), {show("s2")}),
                                     when(isSet(29), {show("s3")})})}},
                       {"a2", {lock(), setFlag(17)}},
                       {"a3", {stop(), unlock()}}}},
                     {},
                     {}};
    // Only pieces 1 and 2 of item 13 lie here; window 2 offers the third.
    s.hotspots[10] = {picture(taken(14)),
                      {{{"a1", {stop(), offer({14}), offerPieces({13, 18}, {{1, 2}, {1, 2}})}},
                        {"a2", {lock()}},
                        {"a3", {stop(), unlock()}}}},
                      {},
                      {}};
    // Items 2 and 3 set flags 23 and 24, and the pair brings flag 25, on which "a1" skips to "a3".
    // There the hook must run before levelEnd.
    s.hotspots[11] = {picture(isSet(25)),
                      {{{"a1", {when(isSet(25), {gotoStop("a3")},
                                     {stop(), when(isSet(23), {show("s_2")}), when(isSet(24), {show("s_3")})})}},
                        {"a2", {lock()}},
                        {"a3", {stop(), hook("exit"), levelEnd(true)}}}},
                      {},
                      {}};
    const ClipScript subClip{{{"a3", {stop(), unlock()}}}};
    s.hotspots[12] = {{},
                      {{{"a1", {stop()}}, {"a2", {lock()}}, {"a3", {stop(), unlock()}}}},
                      {},
                      {{"s_9", subClip}, {"s_10", subClip}, {"s_11", {{{"a1", {stop()}}, {"a3", {stop()}}}}}}};

    // Windows
    s.windows[1] = {{{"a1", {setFlag(22), when(isSet(27), {gotoStop("a3")}, {stop()})}},
                     {"a2", {lock()}},
                     {"a3", {stop(), unlock(), offer({16})}}}};
    // The first click plays "a2", which sets flag 32, so a later opening goes straight to "a3".
    // Once item 16 has set flag 30, "a3" passes on to "a5" and offers nothing.
    s.windows[2] = {{{"a1", {when(isSet(32), {gotoStop("a3")}, {stop(), armClick("clickmc", {gotoPlay("a2")})})}},
                     {"a2", {setFlag(32), lock()}},
                     {"a3", {when(isSet(30), {gotoStop("a5")},
                                  {stop(), unlock(), offer({15}), offerPieces({13}, {{3}})})}},
                     {"a4", {lock()}},
                     {"a5", {stop(), unlock()}}}};

    // The exit: the way back is closed as the level ends.
    s.hooks["exit"] = [](engine::Level& level, const platform::ClipRef&) {
        level.GAME_LEVEL->child("LeftBtn")->setVisible(false);
    };
    return s;
}

}  // namespace latchkey::testlevel
