// The level's head-up display: the home and hint dialogs, the score and the countdown, the
// connectivity watch, and the end of play with the result page (Again, Next level).
#pragma once

#include <memory>
#include <optional>

#include "engine/level_context.h"
#include "platform/signal.h"

namespace latchkey::engine {

class Hud {
public:
    using ClipRef = platform::ClipRef;

    explicit Hud(LevelContext& level) : level_(level) {}
    ~Hud() { shutdown(); }
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Ends what runs by itself (the timers, the network watch).
    void shutdown();

    // The home and hint buttons and their dialogs, and the network watch.
    void armButtons();
    void askExit();
    void confirmExit();
    void cancelExit();
    void askHint();
    void acceptHint();
    void declineHint();
    void watchNetwork();
    // On every change of the network: play pauses while there is none.
    void checkConnection();
    // OK in the no-connection dialog: the game saves and quits.
    void quitOffline();

    void startTimers();
    void countScore();      // every second
    void countDown();       // every second
    void nameNextTexts();

    // Play ends: the clocks stop, the panel no longer answers, the sounds stop.
    void endPlay();
    void showResultPage();
    void playAgain();
    void nextLevel();

    // The last check of the network found one.
    bool networkUp() const { return networkUp_; }

private:
    bool countsThisSecond() const;
    void pressDialogButton(void (ShellLink::*intent)(), const char* dialog, bool show);
    // What Again and Next level both do before their own step.
    void leaveResultPage();

    LevelContext& level_;
    bool networkUp_ = false;
    std::unique_ptr<platform::RepeatingTimer> scoreTimer_;
    std::unique_ptr<platform::RepeatingTimer> countdownTimer_;
    std::optional<platform::Signal<>::Id> networkWatch_;
};

}  // namespace latchkey::engine
