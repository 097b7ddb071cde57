// The one way the window's input reaches the game: pointer events at stage points, the phone's keys
// and the screen's focus. With a recorder, every input goes into the recording as the game receives
// it, with the network notices and ad closes that come between, and the recording ends with the
// state the play reached.
#pragma once

#include <optional>

#include "app/input/player_input.h"
#include "app/record/recorder.h"
#include "app/session.h"

namespace latchkey::app {

class GameInput {
public:
    // `recorder` may be null: the input then only reaches the game. Both must outlive this.
    GameInput(Session& session, PlayRecorder* recorder);
    ~GameInput();
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    // Gives the window's input to the game (giveInput): a press, a move, a release, a key or the
    // focus. Points are stage points, taken to whole numbers as a scenario writes them. Once the app
    // has exited, nothing reaches it any more, as on a phone.
    void give(const PlayerInput& input);

    // The play is over (the window closes): the recording gets the state reached. Also done by
    // itself when an input makes the app exit, so the state is the one the exit left.
    void finish();

private:
    platform::TimeMs now() const { return session_.loop().now(); }
    bool exited() const { return session_.app().exited(); }
    void press(platform::Point p);
    void move(platform::Point p);
    void release(platform::Point p);
    void afterInput();
    void reportFailure();
    void onNetworkChange();

    Session& session_;
    PlayRecorder* recorder_;
    platform::NetworkStatus& network_;
    std::optional<platform::Signal<>::Id> networkWatch_;
    bool pressOnAd_ = false;
    bool failureReported_ = false;
};

}  // namespace latchkey::app
