// A small game whose art agrees with its code, for the art lint's tests: the shell's main timeline
// with every screen, and a two-room level whose tables use a close-up drop, a window drop, a piece
// slot, a room-clip drop and a sub-clip drop, with scripts that offer objects, follow paths and arm
// a wheel and an order puzzle. Each test breaks one thing of it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/widgets/order_puzzle.h"
#include "engine/sheet/script_variants.h"
#include "engine/widgets/wheel_puzzle.h"
#include "platform/art_loader.h"
#include "tools/art_lint/art_lint.h"

namespace latchkey::artlint::testing {

using Json = nlohmann::ordered_json;

// The levels the fixture's shell hosts: its level holder and level select are drawn for three.
inline constexpr int kFixtureShellLevels = 3;

// Frames are given by number throughout, so that a test can take a label away without the loader
// refusing a frame reference to it.
inline Json cleanArt() {
    // Parsed anew on each call, so a test can damage its own copy. A repeat includes both ends: k
    // from 1 to 4 makes L1 to L4. Two numbers in an element's frames are the first and last frame,
    // so [1, 5] keeps ext_level on all five screens. Some tests reach elements by position (Main's
    // sixth, PanelContent's first and second, Close3's second), so a new element belongs after
    // those. Sizes must agree with cleanLevel: five icons, five places and five frames of Called
    // for its five items, and four Wheel frames for its three positions.
    return Json::parse(R"json({
  "main": "Main",
  "templates": {
    "Spot": { "params": {}, "symbol": { "elements": [ { "rect": [0, 0, 10, 10] } ] } }
  },
  "symbols": {
    "Main": {
      "frames": 5, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4, "a5": 5 },
      "elements": [
        { "clip": "Loader", "name": "mainloadmc", "frames": 1 },
        { "rect": [0, 0, 10, 10], "name": "play_btn", "frames": 2 },
        { "rect": [0, 0, 10, 10], "name": "rateBtn", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "PrivacyClip", "frames": 3 },
        { "rect": [0, 0, 10, 10], "name": "next_btns", "frames": 3 },
        { "repeat": { "var": "k", "from": 1, "to": 4 },
          "element": { "use": "Spot", "name": "L${k}", "frames": 4 } },
        { "clip": "Holder", "name": "StartGameMc", "frames": 5 },
        { "clip": "Transition", "name": "Loadpan_mc", "frames": 5 },
        { "clip": "EndAd", "name": "nMc", "frames": 5 },
        { "clip": "ExitDialog", "name": "ext_level", "frames": [1, 5] },
        { "clip": "LinkDialog", "name": "linkDialog", "frames": [1, 5], "visible": false }
      ]
    },
    "Loader": { "frames": 5, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4, "a5": 5 } },
    "Transition": { "frames": 70, "labels": { "a1": 1, "a2": 2, "a3": 60, "a4": 70 } },
    "Holder": {
      "frames": 4, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4 },
      "elements": [
        { "clip": "Level1Root", "name": "MainGameMc1", "frames": 1 },
        { "clip": "Stub", "name": "MainGameMc2", "frames": 2 },
        { "clip": "Stub", "name": "MainGameMc3", "frames": 3 },
        { "clip": "EndPage", "name": "EndPage", "frames": 4 }
      ]
    },
    "Stub": {},
    "EndPage": { "elements": [ { "rect": [0, 0, 10, 10], "name": "endBackBtn" } ] },
    "EndAd": {
      "frames": 2, "labels": { "a1": 1, "a2": 2 },
      "elements": [ { "clip": "EndAnim", "name": "ins", "frames": 2 } ]
    },
    "EndAnim": { "frames": 4, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4 } },
    "ExitDialog": {
      "elements": [ { "rect": [0, 0, 10, 10], "name": "exYes" }, { "rect": [0, 0, 10, 10], "name": "exNo" } ]
    },
    "LinkDialog": {
      "elements": [ { "text": "", "name": "link_txt", "box": [0, 0, 200, 20] },
                    { "rect": [0, 0, 10, 10], "name": "linkCloseBtn" } ]
    },

    "Level1Root": {
      "frames": 4, "labels": { "PLAYPAGE": 1, "a1": 2, "a2": 3, "FinalPage": 4 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "Play_level", "frames": 1 },
        { "rect": [0, 0, 10, 10], "name": "rateBtn", "frames": 1 },
        { "clip": "TwoFrames", "name": "LOADBTN", "frames": 1 },
        { "clip": "Room1", "name": "Clip1", "frames": 2 },
        { "clip": "Room2", "name": "Clip2", "frames": 3 },
        { "rect": [0, 0, 10, 10], "name": "RightBtn", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "LeftBtn", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "UpBtn", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "DownBtn", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "HOME_BTN", "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "HINT_BTN", "frames": [2, 3] },
        { "text": "0", "name": "Scoretxt", "box": [0, 0, 60, 20], "frames": [2, 3] },
        { "text": "480", "name": "TimeTxt", "box": [100, 0, 60, 20], "frames": [2, 3] },
        { "rect": [0, 0, 10, 10], "name": "CloseBtn", "frames": [2, 3] },
        { "clip": "Panel", "name": "PAN_MC", "frames": [2, 3] },
        { "clip": "Windows", "name": "IN_WIN_PAN", "frames": [2, 3] },
        { "clip": "Called", "name": "called", "frames": [2, 3] },
        { "clip": "HomeDialog", "name": "HomeMc", "frames": [2, 3] },
        { "clip": "HintDialog", "name": "watch_vid", "frames": [2, 3] },
        { "clip": "NetDialog", "name": "popUp", "frames": [2, 4] },
        { "text": "0", "name": "total_txt", "box": [0, 0, 60, 20], "frames": 4 },
        { "rect": [0, 0, 10, 10], "name": "again_btn", "frames": 4 },
        { "rect": [0, 0, 10, 10], "name": "NextLevel", "frames": 4 },
        { "rect": [0, 0, 10, 10], "name": "rateBtn", "frames": 4 }
      ]
    },
    "TwoFrames": { "frames": 2 },
    "HomeDialog": {
      "elements": [ { "rect": [0, 0, 10, 10], "name": "hmeYesBtn" }, { "rect": [0, 0, 10, 10], "name": "hmeNoBtn" } ]
    },
    "HintDialog": {
      "elements": [ { "rect": [0, 0, 10, 10], "name": "vid_Btn" }, { "rect": [0, 0, 10, 10], "name": "vidNo_Btn" } ]
    },
    "NetDialog": { "elements": [ { "rect": [0, 0, 10, 10], "name": "okBtn" } ] },
    "Panel": {
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "Up_Arr" },
        { "rect": [0, 0, 10, 10], "name": "Down_Arr" },
        { "clip": "PanelContent", "name": "CONT_MC" }
      ]
    },
    "PanelContent": {
      "elements": [
        { "repeat": { "var": "j", "from": 0, "to": 4 }, "element": { "rect": [0, 0, 10, 10], "name": "nn${j}" } },
        { "repeat": { "var": "i", "from": 1, "to": 5 }, "element": { "clip": "Icon", "name": "md${i}" } }
      ]
    },
    "Icon": { "elements": [ { "text": "0", "name": "stxt", "box": [0, 0, 20, 20], "visible": false } ] },
    "Called": { "frames": 5 },
    "Windows": {
      "frames": 2, "labels": { "a1": 1, "empty": 2 },
      "elements": [ { "clip": "Window1", "name": "in_1", "frames": 1 } ]
    },
    "Window1": {
      "frames": 2, "labels": { "a1": 1, "a2": 2 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "hitMc" },
        { "rect": [0, 0, 10, 10], "name": "obj5_0", "frames": 1 }
      ]
    },

    "Room1": {
      "elements": [
        { "clip": "Hotspot1", "name": "m1" },
        { "clip": "RoomAnim", "name": "m5" },
        { "rect": [0, 0, 10, 10], "name": "obj1_0" }
      ]
    },
    "Room2": {
      "elements": [ { "clip": "Hotspot2", "name": "m2" }, { "clip": "Hotspot3", "name": "m3" } ]
    },
    "Hotspot1": {
      "frames": 2, "labels": { "a1": 1, "a2": 2 },
      "elements": [
        { "clip": "Picture", "name": "m1_2", "frames": 1 },
        { "clip": "Close1", "name": "m1_1", "frames": 2 }
      ]
    },
    "Hotspot2": {
      "frames": 2, "labels": { "a1": 1, "a2": 2 },
      "elements": [
        { "clip": "Picture", "name": "m2_2", "frames": 1 },
        { "clip": "Close2", "name": "m2_1", "frames": 2 }
      ]
    },
    "Hotspot3": {
      "frames": 2, "labels": { "a1": 1, "a2": 2 },
      "elements": [ { "clip": "Close3", "name": "m3_1", "frames": 2 } ]
    },
    "Picture": { "frames": 2, "labels": { "a1": 1, "a2": 2 } },
    "Close1": {
      "frames": 3, "labels": { "a1": 1, "a2": 2, "a3": 3 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "hitMc" },
        { "rect": [0, 0, 10, 10], "name": "p1", "frames": 1 },
        { "clip": "SubClip", "name": "s_5" },
        { "rect": [0, 0, 10, 10], "name": "obj2_0", "frames": 3 }
      ]
    },
    "SubClip": { "frames": 2, "labels": { "a1": 1 } },
    "Close2": {
      "frames": 4, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "clickmc", "frames": 1 },
        { "clip": "Wheel", "name": "c1", "frames": 2 },
        { "clip": "Wheel", "name": "c2", "frames": 2 },
        { "rect": [0, 0, 10, 10], "name": "obj3_0", "frames": 4 }
      ]
    },
    "Wheel": { "frames": 4 },
    "Close3": {
      "frames": 4, "labels": { "a1": 1, "a2": 2, "a3": 3, "a4": 4 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "clickmc", "frames": 1 },
        { "repeat": { "var": "b", "from": 1, "to": 3 },
          "element": { "clip": "TwoFrames", "name": "c${b}", "frames": 2 } }
      ]
    },
    "RoomAnim": {
      "frames": 3, "labels": { "a1": 1, "a2": 2, "a3": 3 },
      "elements": [
        { "rect": [0, 0, 10, 10], "name": "hitMc" },
        { "rect": [0, 0, 10, 10], "name": "lamp" },
        { "rect": [0, 0, 10, 10], "name": "obj4_0", "frames": 3 }
      ]
    }
  }
})json");
}

// The level's tables: 2 rooms, 3 hotspots and a room clip, 5 items, 1 window.
inline LevelEntry cleanLevel() {
    using namespace engine::script;
    using engine::RuleList;
    using engine::RuleRow;
    using L = RuleList;
    engine::LevelTables t;
    // The number ties the tables to the art by name: level 1 is drawn by the symbol Level1Root,
    // which the holder shows as MainGameMc1.
    t.levelNumber = 1;
    t.storeName = "lint_test";
    t.flagCount = 10;
    // The highest number in use, not a count of hotspots: m1, m2 and m3 are hotspots and m5 is a
    // room clip. No room holds m4, and tests aim a rule and a script at it to get the finding for
    // that.
    t.hotspotCount = 5;
    // Sizes the panel and the dragged picture: five items need icons md1 to md5, places nn0 to nn4
    // and five frames in Called. Raising it without drawing more makes the clean art fail.
    t.itemCount = 5;
    t.roomCount = 2;
    t.piecesPerItem = engine::Numbered<int>(5, 1);
    // Each row gives the room's first and last hotspot, the clips its set-ups name and its loose
    // items. Room 1 has hotspots 1..1, set-ups for m1 and m5, and item 1 as obj1_0; room 2 has
    // hotspots 2..3, set-ups for both and no loose item.
    t.rooms = engine::Numbered<engine::RoomTable>::of({{1, 1, {1, 5}, {1}}, {2, 3, {2, 3}, {}}});
    // A row's place is its item's number, counted from 1. In row 1 the second list names the
    // hotspot and the third the label: a test puts 4 in the one to reach m4, another puts "a7" in
    // the other to ask for a label Close1 lacks. Rows 1, 3 and 5 all need the hitMc of Close1,
    // which SameFaultReportedOnce depends on.
    t.rules = engine::Numbered<RuleRow>::of({
        RuleRow{{}, 1, 1, 1, 1, L{1}, L{1}, L{"a1"}},                     // 1 ZoomDropRule on m1_1
        RuleRow{{}, 2, 1, 1, L{6}, L{1}, L{"a1"}},                        // 2 WindowDropRule on in_1
        RuleRow{{}, 1, 2, 1, 1, 1, L{7}, L{"p"}, L{1}, L{"a1"}, 8},       // 3 PieceSlotRule, slot p1
        RuleRow{{}, 1, 1, 1, 2, L{9}, L{5}, L{"a1"}, L{2}},               // 4 RoomDropRule on m5
        RuleRow{{}, 1, 1, 2, 1, 1, 1, L{10}, L{1}, L{"a1"}, L{"a1"}, 1},  // 5 SubClipDropRule on s_5
    });
    // One entry makes one window. Window n has to stand on frame n of Windows, so window 1 is in_1
    // on frame 1.
    t.windowItems = engine::Numbered<int>::of({2});
    t.windowConsumption = engine::Numbered<engine::WindowConsumption>::of({{{1}, {0}}});

    engine::SceneScripts& s = t.scripts;
    // States are keyed by the labels of Close1. While flag 1 is unset the clip waits at a1; a2
    // sets the flag and locks, and having no stop it runs on to a3, which unlocks and offers item
    // 2. Once the flag is set, a1 jumps straight to a3 and so passes over the lock. Keep a3 third,
    // because a test appends to states[2]. The @room and @level paths are there to exercise
    // lookups outside the close-up.
    engine::ClipScript closeup1{
        {{"a1", {when(isSet(1), {gotoStop("a3")}, {stop()})}},
         {"a2", {setFlag(1), lock()}},
         {"a3", {stop(), unlock(), offer({2}), show("@room/m5/lamp"), on("@level", {gotoStop("a1")})}}}};
    // Filled by position: the closed picture comes first, the close-up second and the scripts of
    // the close-up's parts fourth. The picture reads the same flag 1 that closeup1 sets, and goes
    // to label a2 of Picture.
    s.hotspots[1] = {picture(isSet(1)), closeup1, {}, {{"s_5", {{{"a1", {stop()}}}}}}, {}};
    engine::WheelPuzzle wheel;
    wheel.id = 2;
    // The art needs one frame more than this, since a wheel wraps from frame P + 1: 3 positions
    // take 4 frames of Wheel.
    wheel.positions = 3;
    // One entry for each wheel, so two entries call for c1 and c2 in Close2.
    wheel.target = {1, 2};
    // The panel uses the labels of Close2 in turn: clickmc is armed at a1, the wheels turn at a2,
    // and a3 plays when they are solved. The last argument lists the items offered; item 3 is
    // obj3_0, drawn on frame 4 alone.
    s.hotspots[2] = {picture(isSet(2)), puzzlePanel(2, wheels(wheel), {3}), {}, {}, {}};
    engine::OrderPuzzle buttons;
    buttons.id = 3;
    buttons.buttons = 3;
    // The buttons are numbered from 1 as in the art, so this order is c3, then c1, then c2.
    buttons.sequence = {3, 1, 2};
    // This highlight shows a press on frame 2 of the button, which is why c1 to c3 are drawn with
    // TwoFrames.
    buttons.highlight = engine::OrderPuzzle::Highlight::FrameTwo;
    // The picture is left empty because Hotspot3 has no m3_2 to show. No item is offered here
    // either, so Close3 needs no object.
    s.hotspots[3] = {{}, puzzlePanel(3, order(buttons)), {}, {}, {}};
    // Item 4 is offered at a3, so obj4_0 has to be on frame 3 of RoomAnim. The clip is number 5
    // and the item is number 4; the two numberings are separate.
    s.roomClips[5] = roomAnimation(4, isSet(1), "a3", {offer({4})});
    // Offered at a1, without a drop first, so obj5_0 must be on frame 1 of Window1. With this each
    // of the five items has an object somewhere: item 1 in the room, 2 and 3 in close-ups, 4 in
    // the room clip.
    s.windows[1] = offerAtOnce({5});
    return {1, t};
}

// --- taking the clean art apart

inline Json& symbolOf(Json& art, const std::string& symbol) { return art["symbols"][symbol]; }

// The element of that instance name (not one made by a repeat).
inline Json& elementOf(Json& art, const std::string& symbol, const std::string& name) {
    // The first match wins: Level1Root has two elements called rateBtn, and this gives the one on
    // frame 1. Elements made by a repeat keep their name one level down, so contains skips them;
    // without that check, indexing a missing key would add a null name to the art.
    for (Json& e : symbolOf(art, symbol)["elements"])
        if (e.contains("name") && e["name"] == name) return e;
    // Thrown so that a test whose target was renamed stops here with the reason, and does not go
    // on to lint art it never damaged.
    throw std::runtime_error("the clean art has no element " + name + " in " + symbol);
}

// Takes out the first element of that name and leaves later ones of the same name in place. Like
// elementOf, it cannot reach an element made by a repeat; tests shorten the repeat's "to" for
// that.
inline void removeElement(Json& art, const std::string& symbol, const std::string& name) {
    Json& elements = symbolOf(art, symbol)["elements"];
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it->contains("name") && (*it)["name"] == name) {
            // Erasing invalidates the iterator, so the loop must end here.
            elements.erase(it);
            return;
        }
    }
    throw std::runtime_error("the clean art has no element " + name + " in " + symbol);
}

// Writes the art out as text and reads it back, so that a damaged copy passes through the real
// loader. On refusal the result has no art and carries an error, which the caller has to check
// before using it.
inline platform::ArtLoadResult load(const Json& art) { return platform::loadArtSources({{"lint.json", art.dump()}}); }

}  // namespace latchkey::artlint::testing
