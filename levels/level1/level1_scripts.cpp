// Level 1's script sheet: for every hotspot its room picture and close-up variant with their flags
// and offers, then the animated room clips m26 to m30 and the three window contents. Read it beside
// the level's design, hotspot by hotspot.
#include "engine/level.h"
#include "engine/script_variants.h"
#include "levels/level1/level1_parts.h"

namespace latchkey::levels::level1 {

using namespace engine::script;
using engine::ClipScript;
using engine::FlagRef;
using engine::HotspotScript;
using engine::Steps;

namespace {

// The steps of `label` in a script, to add to or replace.
Steps& at(ClipScript& script, const std::string& label) {
    for (auto& [name, steps] : script.states)
        if (name == label) return steps;
    script.states.emplace_back(label, Steps{});
    return script.states.back().second;
}

Steps joined(Steps first, const Steps& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

ClipScript withSteps(ClipScript script, const std::string& label, const Steps& extra) {
    at(script, label) = joined(std::move(at(script, label)), extra);
    return script;
}

ClipScript replaced(ClipScript script, const std::string& label, Steps steps) {
    at(script, label) = std::move(steps);
    return script;
}

// Each slot child shown while its flag is set, hidden while it is not.
Steps slotsByFlags(const std::vector<std::pair<std::string, int>>& slots) {
    Steps steps;
    for (const auto& [child, flag] : slots) steps.push_back(when(isSet(flag), {show(child)}, {hide(child)}));
    return steps;
}

// A room picture with a copy of a piece (obj<i>_<p>) in its "a2", hidden once that piece is taken.
Steps pictureWithPiece(int stateFlag, int item, int piece) {
    const std::string copy = "obj" + std::to_string(item) + "_" + std::to_string(piece);
    return {when(isSet(stateFlag), {gotoStop("a2"), when(taken(item, piece), {hide(copy)})}, {gotoStop("a1")})};
}

HotspotScript hotspot(Steps closed, ClipScript closeup, ClipScript picture = {}) {
    return {std::move(closed), std::move(closeup), std::move(picture), {}};
}

// --- the living room "a1"

void livingRoom(engine::SceneScripts& s) {
    // 1 cuckoo clock: wound with the clock key it zooms out by itself, and its picture in the room
    // then plays: the cuckoo comes out and drops the coin (item 2).
    s.hotspots[1] = hotspot({}, effectInRoom(1, 2), roomAnimation(3, isSet(2), "a3", {offer({2})}));
    // 2 flower pot: dug with the trowel, it gives one half of the medallion.
    s.hotspots[2] = hotspot(pictureWithPiece(4, 11, 1), withSteps(drop(4), "a3", {offerPieces({11}, {{1}})}));
    // 3 wooden box: scissors cut its strap, the small key opens its padlock; the magnet lies inside.
    s.hotspots[3] = hotspot({when(isSet(6), {gotoStop("a3"), hideTaken({6})},
                                  {when(isSet(5), {gotoStop("a2")}, {gotoStop("a1")})})},
                            twoSteps(5, 6, {6}));
    // 4 radiator: the magnet on its string fishes the screwdriver from behind it.
    s.hotspots[4] = hotspot(picture(isSet(7), {7}), drop(7, {7}));
    // 5 piggy bank: the hammer breaks it; the bronze key was inside.
    s.hotspots[5] = hotspot(picture(isSet(8), {8}), drop(8, {8}));
    // 6 desk drawer: a tap pulls it open; pliers and an envelope lie in it.
    s.hotspots[6] = hotspot(picture(isSet(9), {10, 12}), clickToAdvance(9, {10, 12}));
    // 7 mailbox: its key opens it; the postcard is inside.
    s.hotspots[7] = hotspot(picture(isSet(10), {14}), drop(10, {14}));
    // 8 fuse box: with the fuse in, the power comes back; the room shows it (the lamp m30 lights).
    s.hotspots[8] = hotspot(picture(isSet(11)), effectInRoom(11, 12));
    // 9 glass cabinet with an electric lock: it opens by itself once the power is on.
    s.hotspots[9] = hotspot(picture(isSet(43), {29}), playsOnTrigger(43, isSet(42), {29}));
    // m30 ceiling lamp: lights once the fuse is in; then the glass cabinet opens again if it was
    // finished (it is not, until its key is taken).
    s.roomClips[30] = roomAnimation(42, isSet(11), "a3", {clearComplete(9), rearmRoom()});
}

// --- the study "a2"

void study(engine::SceneScripts& s) {
    // 10 bottle: the corkscrew pulls the cork; the clock key rolls out.
    s.hotspots[10] = hotspot(picture(isSet(13), {1}), drop(13, {1}));
    // 11 wall safe: four digit wheels; the cabinet key is inside.
    s.hotspots[11] = hotspot(picture(isSet(14), {17}), puzzlePanel(14, wheels(wallSafeWheels()), {17}));
    // 12 cabinet: its key opens it; a fuse and the small key are inside.
    s.hotspots[12] = hotspot(picture(isSet(15), {15, 5}), drop(15, {15, 5}));
    // 13 stone tablet: the two medallion halves fill its hollow (slots s1, s2); a drawer slides out
    // with the little box.
    const Steps halves = slotsByFlags({{"s1", 16}, {"s2", 17}});
    const Steps waiting = joined({stop()}, halves);
    s.hotspots[13] = hotspot({when(isSet(18), {gotoStop("a2"), hideTaken({18})}, joined({gotoStop("a1")}, halves))},
                             replaced(drop(18, {18}), "a1", {when(isSet(18), {gotoStop("a3")}, waiting)}));
}

// --- the playroom "a3"

void playroom(engine::SceneScripts& s) {
    // 14 chest with four suit wheels; the suits are shown by the desk lamp (hotspot 17). The gear is inside.
    s.hotspots[14] = hotspot(picture(isSet(19), {20}), puzzlePanel(19, wheels(suitChestWheels()), {20}));
    // 15 shape panel: the three tokens in their recesses (s_21, s_22, s_23) open the wall hatch m29.
    const Steps tokens = slotsByFlags({{"s_21", 21}, {"s_22", 22}, {"s_23", 23}});
    const Steps waiting = joined({stop()}, tokens);
    s.hotspots[15] = hotspot({when(isSet(20), {gotoStop("a2")}, joined({gotoStop("a1")}, tokens))},
                             replaced(effectInRoom(20, 24), "a1", {when(isSet(20), {gotoStop("a3")}, waiting)}));
    // m28 capsule machine, two drops in the room view: the crank (flag 26), then the coin (flag 27);
    // it turns and drops a capsule with the red circle token.
    s.roomClips[28] = {{{"a1", {when(isSet(26), {gotoStop("a2")}, {stop()})}},
                        {"a2", {when(isSet(27), {gotoStop("a4")}, {stop(), unlock()})}},
                        {"a3", {setFlag(27), lock()}},
                        {"a4", {stop(), unlock(), offer({21})}}}};
    // m29 wall hatch: opens once the shape panel is complete; the hammer lies behind it.
    s.roomClips[29] = roomAnimation(25, isSet(24), "a3", {offer({9})});
}

// --- the entrance hall "a4"

void hall(engine::SceneScripts& s) {
    // 16 music box: the gear makes it play; its lid opens on the blue triangle token.
    s.hotspots[16] = hotspot(picture(isSet(28), {22}), drop(28, {22}));
    // 17 desk lamp: the bulb goes in (flag 29); its switch then lights the shade, which shows the
    // four suits of the chest (flag 30).
    s.hotspots[17] = hotspot(picture(isSet(29)), revealByClick(29, 30));
    // 18 birdcage: the pliers cut the wire on its door; a fishing net is inside.
    s.hotspots[18] = hotspot(picture(isSet(31), {25}), drop(31, {25}));
    // 19 steel box with four digit wheels, the code on the postcard (window 1), which it uses up.
    s.hotspots[19] = hotspot(picture(isSet(32), {28}), puzzlePanel(32, wheels(steelBoxWheels()), {28}));
    // 20 high shelf: the walking cane hooks down the silver key.
    s.hotspots[20] = hotspot(picture(isSet(33), {27}), drop(33, {27}));
    // 21 fish tank: the net scoops the other medallion half from the bottom.
    s.hotspots[21] = hotspot(picture(isSet(34)), withSteps(drop(34), "a3", {offerPieces({11}, {{2}})}));
    // 22 umbrella stand: a walking cane stands in it.
    s.hotspots[22] = hotspot(picture(taken(26)), offerAtOnce({26}));
    // 23 toy robot: with the battery it opens its chest hatch on the green square token.
    s.hotspots[23] = hotspot(picture(isSet(35), {23}), drop(35, {23}));
    // 24 and 25 the two locks of the front door: each key turns, and the room shows the lock open.
    s.hotspots[24] = hotspot(picture(isSet(36)), effectInRoom(36, 37, 100));
    s.hotspots[25] = hotspot(picture(isSet(38)), effectInRoom(38, 39, 100));
    // m26 the door's bolts slide back once both locks are open; the hall then refreshes once, so
    // that the door starts at once. The input stays locked to the end of the level.
    const auto bothLocksOpen = allSet({FlagRef::flag(36), FlagRef::flag(38)});
    s.roomClips[26] = {{{"a1", {when(isSet(40), {gotoStop("a3")}, {stop(), when(bothLocksOpen, {gotoPlay("a2")})})}},
                        {"a2", {lock()}},
                        {"a3", {stop(), setFlag(40), when(isClear(48), {setFlag(48), refreshRoom()})}}}};
    // m27 the front door swings open: the way back closes and the level's end starts.
    s.roomClips[27] = {{{"a1", {when(isSet(41), {gotoStop("a3")}, {stop(), when(isSet(40), {gotoPlay("a2")})})}},
                        {"a2", {lock(), setFlag(41), hide("@level/LeftBtn"), hook("levelComplete")}},
                        {"a3", {stop(), levelEnd(true)}}}};
    s.hooks["levelComplete"] = [](engine::Level& level, const platform::ClipRef&) {
        level.shell().levelCompleted();
    };
}

// --- the inspection windows

void windows(engine::SceneScripts& s) {
    // 1 postcard: looking at it shows the steel box's code (flag 44).
    s.windows[1] = clueView(44);
    // 2 envelope: a tap tears it open; the mailbox key is inside.
    s.windows[2] = clickToAdvance(45, {13});
    // 3 little box: the tiny key opens its lock (flag 46), the screwdriver its screws (flag 47); the
    // light bulb is inside.
    s.windows[3] = twoSteps(46, 47, {24});
}

}  // namespace

engine::SceneScripts scripts() {
    engine::SceneScripts s;
    livingRoom(s);
    study(s);
    playroom(s);
    hall(s);
    windows(s);
    return s;
}

}  // namespace latchkey::levels::level1
