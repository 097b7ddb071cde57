// The usual shapes of scene scripts, built from the script language: the close-up state machines
// (drop, click-to-advance, two steps, effect in the room, reveal by click, offer at once, plays on a
// trigger, puzzle panel), the room pictures and the animated room clips. A level's script sheet names
// one of these per clip, with its flags and items.
#pragma once

#include "engine/tables/scene_script.h"

namespace latchkey::engine::script {

// Timing constants of the scene scripts, in milliseconds.
constexpr int kAutoZoomOutMs = 120;
constexpr int kPuzzleSuccessMs = 300;
constexpr int kOrderFeedbackMs = 300;

// --- close-ups (and window contents, which follow the same pattern)

// "a1" waits for a drop; "a2" sets the state flag and locks; "a3" stops, unlocks and offers.
ClipScript drop(int stateFlag, std::vector<int> offerItems = {});
// As drop, but "a1" arms the click area `clickmc`, whose press plays the animation.
ClipScript clickToAdvance(int stateFlag, std::vector<int> offerItems = {});
// Two drops in a row: "a1"/"a2" for the first flag, "a3"/"a4" for the second, "a5" offers.
ClipScript twoSteps(int firstFlag, int secondFlag, std::vector<int> offerItems = {});
// The effect shows in the room: at "a3", once (guarded by the seen flag), zoom out by itself.
ClipScript effectInRoom(int stateFlag, int seenFlag, int delayMs = kAutoZoomOutMs);
// "a3" arms `clickmc`, whose press reveals "a4" (a clue), which sets the second flag.
ClipScript revealByClick(int firstFlag, int secondFlag);
// Only "a1": stop and offer.
ClipScript offerAtOnce(std::vector<int> offerItems);
// "a1" plays the animation by itself once the trigger holds.
ClipScript playsOnTrigger(int stateFlag, Cond trigger, std::vector<int> offerItems = {});
// "a1" arms `clickmc`, which opens the puzzle sub-view "a2" (Down leaves it); "a2" arms the widget; the
// widget's success plays "a3" (state flag, lock); "a4" stops, unlocks and offers.
ClipScript puzzlePanel(int stateFlag, Step widget, std::vector<int> offerItems = {});

// A window content that is a clue view: opening it sets the flag.
ClipScript clueView(int seenFlag);

// --- changes to a variant's states

// The steps of `label` (a state added at the end when the script has none of that name).
Steps& stateOf(ClipScript& script, const std::string& label);

// --- room pictures (the steps run on m<k>_2 when the hotspot shows closed)

// "a2" once the state holds (objects drawn there whose items are taken are hidden), else "a1".
Steps picture(Cond state, std::vector<int> hideTakenItems = {});
// "a3" when the second holds, else "a2" when the first holds, else "a1".
Steps picture3(Cond first, Cond second);
// "a2" once the state holds (objects drawn there whose items are taken are hidden); before that "a1"
// with each slot child shown by its own flag.
Steps slotPicture(Cond state, std::vector<std::pair<std::string, FlagRef>> slots, std::vector<int> hideTakenItems = {});
// "a2" once the state holds, with a copy of piece `piece` of `item` (obj<i>_<p>) drawn there, hidden
// once that piece is taken; else "a1".
Steps pictureWithPiece(Cond state, int item, int piece);

// --- room views drawn on the hotspot clip m<k> itself ("a1" closed, "a2" zoomed, "a3" done look)

// "a1": the done look "a3" once the state holds, else the intermediate look "a4" while `between`
// holds (no condition: none), else stop on "a1". "a3": stop, hide the pictures of items taken, offer
// the items drawn there as objects to pick up in the room.
ClipScript doneLook(Cond state, std::vector<int> hideTakenItems = {}, std::vector<int> offerItems = {},
                    std::vector<Cond> between = {});
// A done look that plays on once into a room sequel: "a1": "a5" once the sequel has been seen
// (`seenFlag`), else "a3" once the state holds. "a3": stop; when the trigger holds and the sequel is
// not yet seen, lock and play the sequel. "a4": unlock. "a5": the seen flag, stop.
ClipScript roomSequel(Cond state, Cond trigger, int seenFlag);

// --- animated room clips

// "a1": done → final label; else stop, and play "a2" when the trigger holds. "a2": lock, done flag,
// then `atStart`. Final: stop, unlock (unless `keepLock`), then `atEnd`.
ClipScript roomAnimation(int doneFlag, Cond trigger, std::string finalLabel, Steps atEnd = {}, Steps atStart = {},
                         bool keepLock = false);

}  // namespace latchkey::engine::script
