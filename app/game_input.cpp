// Input into the game, and into the recording when there is one.
#include "app/game_input.h"

#include <iostream>
#include <utility>

#include "app/input/give_input.h"
#include "app/record/recorded_state.h"

namespace latchkey::app {

GameInput::GameInput(Session& session, PlayRecorder* recorder)
    : session_(session), recorder_(recorder), network_(session.host().network) {
    // Connected before the game's own watch, so the notice is in the recording before the game acts on it.
    if (recorder_) networkWatch_ = network_.changed.connect([this] { onNetworkChange(); });
}

GameInput::~GameInput() {
    if (networkWatch_) network_.changed.disconnect(*networkWatch_);
}

void GameInput::give(const PlayerInput& input) {
    if (exited()) return;
    if (const auto* press = std::get_if<PointerPress>(&input)) {
        this->press(wholePoint(press->at));
    } else if (const auto* moved = std::get_if<PointerMove>(&input)) {
        move(wholePoint(moved->at));
        return;
    } else if (const auto* released = std::get_if<PointerRelease>(&input)) {
        release(wholePoint(released->at));
    } else {
        if (recorder_) recorder_->input(now(), input);
        giveInput(session_, nullptr, input);
    }
    afterInput();
}

void GameInput::press(platform::Point p) {
    // A press that the ad on screen takes can do nothing but close it: the recording says `ads close`
    // when it does, and nothing when it does not.
    pressOnAd_ = session_.ads().takesPointer();
    if (recorder_ && !pressOnAd_) recorder_->input(now(), PointerPress{p});
    giveInput(session_, nullptr, PointerPress{p});
}

void GameInput::move(platform::Point p) {
    platform::Stage& stage = session_.stage();
    const platform::Point before = stage.pointer();
    giveInput(session_, nullptr, PointerMove{p});
    // Presses and releases carry their own point; in between, only a frame-tick listener reads the
    // pointer. A move the stage did not take, or made while nothing listens, changes nothing a replay
    // could see.
    const bool moved = stage.pointer().x != before.x || stage.pointer().y != before.y;
    if (recorder_ && moved && stage.hasEveryFrameListeners())
        recorder_->pointerMove(now(), session_.loop().ticksRun(), p);
}

void GameInput::release(platform::Point p) {
    const bool pressOnAd = std::exchange(pressOnAd_, false);
    const platform::AdOnScreen adBefore = session_.ads().onScreen();
    if (recorder_ && !pressOnAd) recorder_->input(now(), PointerRelease{p});
    giveInput(session_, nullptr, PointerRelease{p});
    if (recorder_ && pressOnAd && session_.ads().onScreen() != adBefore) recorder_->input(now(), AdClose{});
}

void GameInput::finish() {
    if (!recorder_) return;
    if (!recorder_->finished()) recorder_->finish(now(), reachedState(session_));
    reportFailure();
}

void GameInput::afterInput() {
    if (exited())
        finish();
    else
        reportFailure();
}

void GameInput::reportFailure() {
    if (!recorder_ || !recorder_->failure() || failureReported_) return;
    failureReported_ = true;
    std::cerr << "latchkey: " << *recorder_->failure() << "; the game goes on without recording\n";
}

void GameInput::onNetworkChange() {
    if (exited()) return;
    // The state the notice reports, as the headless network switches all its interfaces at once.
    bool up = false;
    for (const auto& info : network_.interfaces()) up = up || info.active;
    recorder_->input(now(), NetworkChange{up});
    afterInput();
}

}  // namespace latchkey::app
