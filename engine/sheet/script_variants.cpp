// The usual scene-script shapes, written in the script language.
#include "engine/sheet/script_variants.h"
#include "engine/art_names.h"

namespace latchkey::engine::script {

namespace {

// Builds the closing steps of a close-up. With offerItems {4} the result is stop, unlock, offer;
// with an empty list it is just stop and unlock.
Steps endState(std::vector<int> offerItems) {
    Steps steps{stop(), unlock()};
    if (!offerItems.empty()) steps.push_back(offer(std::move(offerItems)));
    return steps;
}

// The flag is set as the animation begins, not when it ends: a clip that starts again at "a1"
// after that goes straight to its later state.
Steps animationStart(int flag) { return {setFlag(flag), lock()}; }

}  // namespace

// No step here goes to "a2"; it runs when the drop plays the clip on from "a1". "a3" is reached
// from "a2" by playing, or from "a1" by the jump when the flag is already set.
ClipScript drop(int stateFlag, std::vector<int> offerItems) {
    return {{{"a1", {when(isSet(stateFlag), {gotoStop("a3")}, {stop()})}},
             {"a2", animationStart(stateFlag)},
             {"a3", endState(std::move(offerItems))}}};
}

ClipScript clickToAdvance(int stateFlag, std::vector<int> offerItems) {
    return {{{"a1", {when(isSet(stateFlag), {gotoStop("a3")}, {stop(), armClick(artnames::kClickArea, {gotoPlay("a2")})})}},
             {"a2", animationStart(stateFlag)},
             {"a3", endState(std::move(offerItems))}}};
}

// "a3" is both the end of the first step and the wait for the second, so it tests again. With both
// flags set the clip goes "a1", "a3", "a5"; with only the first it rests at "a3", unlocked after
// the lock of "a2".
ClipScript twoSteps(int firstFlag, int secondFlag, std::vector<int> offerItems) {
    return {{{"a1", {when(isSet(firstFlag), {gotoStop("a3")}, {stop()})}},
             {"a2", animationStart(firstFlag)},
             {"a3", {when(isSet(secondFlag), {gotoStop("a5")}, {stop(), unlock()})}},
             {"a4", animationStart(secondFlag)},
             {"a5", endState(std::move(offerItems))}}};
}

// The unlock stands among the delayed steps, so the lock taken at "a2" lasts through the delay.
// Once the seen flag is set, "a3" only stops and starts no new delay.
ClipScript effectInRoom(int stateFlag, int seenFlag, int delayMs) {
    return {{{"a1", {when(isSet(stateFlag), {gotoStop("a3")}, {stop()})}},
             {"a2", animationStart(stateFlag)},
             {"a3", {stop(), when(isClear(seenFlag), {after(delayMs, {setFlag(seenFlag), unlock(), zoomOut()})})}}}};
}

ClipScript revealByClick(int firstFlag, int secondFlag) {
    return {{{"a1", {when(isSet(firstFlag), {gotoStop("a3")}, {stop()})}},
             {"a2", animationStart(firstFlag)},
             {"a3", {when(isSet(secondFlag), {gotoStop("a4")},
                          {stop(), unlock(), armClick(artnames::kClickArea, {gotoStop("a4")})})}},
             {"a4", {stop(), setFlag(secondFlag)}}}};
}

ClipScript offerAtOnce(std::vector<int> offerItems) { return {{{"a1", {stop(), offer(std::move(offerItems))}}}}; }

// The trigger is tested only while the state flag is clear, each time the steps of "a1" run. The
// stop comes before it, so that gotoPlay has the last word.
ClipScript playsOnTrigger(int stateFlag, Cond trigger, std::vector<int> offerItems) {
    return {{{"a1", {when(isSet(stateFlag), {gotoStop("a3")}, {stop(), when(std::move(trigger), {gotoPlay("a2")})})}},
             {"a2", {lock(), setFlag(stateFlag)}},
             {"a3", endState(std::move(offerItems))}}};
}

// "a2" tests the flag again, so the widget is not armed for a puzzle already done. The sub-view
// entered by the click at "a1" is left at "a3", once the state flag is set.
ClipScript puzzlePanel(int stateFlag, Step widget, std::vector<int> offerItems) {
    return {{{"a1", {when(isSet(stateFlag), {gotoStop("a4")},
                          {stop(), armClick(artnames::kClickArea, {enterSubView(), gotoStop("a2")})})}},
             {"a2", {when(isSet(stateFlag), {gotoStop("a4")}, {stop(), std::move(widget)})}},
             {"a3", {setFlag(stateFlag), leaveSubView(), lock()}},
             {"a4", endState(std::move(offerItems))}}};
}

ClipScript clueView(int seenFlag) { return {{{"a1", {stop(), setFlag(seenFlag)}}}}; }

// hideTaken follows the goto because the objects it hides are drawn on "a2".
Steps picture(Cond state, std::vector<int> hideTakenItems) {
    Steps reached{gotoStop("a2")};
    if (!hideTakenItems.empty()) reached.push_back(hideTaken(std::move(hideTakenItems)));
    return {when(std::move(state), std::move(reached), {gotoStop("a1")})};
}

// The second condition is tested first, so it gives "a3" even when the first does not hold.
Steps picture3(Cond first, Cond second) {
    return {when(std::move(second), {gotoStop("a3")}, {when(std::move(first), {gotoStop("a2")}, {gotoStop("a1")})})};
}

Steps slotPicture(Cond state, std::vector<std::pair<std::string, FlagRef>> slots, std::vector<int> hideTakenItems) {
    Steps waiting{gotoStop("a1")};
    // Each slot is either shown or hidden outright, so the picture does not depend on how the
    // child was left before.
    for (auto& [child, ref] : slots) waiting.push_back(when(isSet(ref), {show(child)}, {hide(child)}));
    Steps reached{gotoStop("a2")};
    if (!hideTakenItems.empty()) reached.push_back(hideTaken(std::move(hideTakenItems)));
    return {when(std::move(state), std::move(reached), std::move(waiting))};
}

Steps pictureWithPiece(Cond state, int item, int piece) {
    const std::string copy = artnames::object(item, piece);
    return {when(std::move(state), {gotoStop("a2"), when(taken(item, piece), {hide(copy)})}, {gotoStop("a1")})};
}

ClipScript doneLook(Cond state, std::vector<int> hideTakenItems, std::vector<int> offerItems, std::vector<Cond> between) {
    Steps closed{stop()};
    // Each turn wraps the steps built so far, so the last condition is tested first: {A, B} gives
    // "if B a4, else if A a4, else stop". The script itself writes no steps for "a4".
    for (Cond& look : between) closed = {when(std::move(look), {gotoStop("a4")}, std::move(closed))};
    Steps done{stop()};
    if (!hideTakenItems.empty()) done.push_back(hideTaken(std::move(hideTakenItems)));
    if (!offerItems.empty()) done.push_back(offer(std::move(offerItems)));
    return {{{"a1", {when(std::move(state), {gotoStop("a3")}, std::move(closed))}}, {"a3", std::move(done)}}};
}

ClipScript roomSequel(Cond state, Cond trigger, int seenFlag) {
    return {{{"a1", {when(isSet(seenFlag), {gotoStop("a5")}, {when(std::move(state), {gotoStop("a3")}, {stop()})})}},
             {"a3", {stop(), when(std::move(trigger), {when(isClear(seenFlag), {lock(), play()})})}},
             {"a4", {unlock()}},
             {"a5", {setFlag(seenFlag), stop()}}}};
}

Steps& stateOf(ClipScript& script, const std::string& label) {
    for (auto& [name, steps] : script.states)
        if (name == label) return steps;
    // An unknown label is no error: it becomes a new, empty state. Use the returned reference
    // before adding another state, which may move the steps it refers to.
    script.states.emplace_back(label, Steps{});
    return script.states.back().second;
}

ClipScript roomAnimation(int doneFlag, Cond trigger, std::string finalLabel, Steps atEnd, Steps atStart,
                         bool keepLock) {
    Steps start{lock(), setFlag(doneFlag)};
    start.insert(start.end(), atStart.begin(), atStart.end());
    Steps end{stop()};
    if (!keepLock) end.push_back(unlock());
    end.insert(end.end(), atEnd.begin(), atEnd.end());
    // The entries of a braced list are evaluated in order, so gotoStop copies finalLabel before
    // the last entry moves it away. Keep the final state last.
    return {
        {{"a1", {when(isSet(doneFlag), {gotoStop(finalLabel)}, {stop(), when(std::move(trigger), {gotoPlay("a2")})})}},
         {"a2", std::move(start)},
         {finalLabel, std::move(end)}}};
}

}  // namespace latchkey::engine::script
