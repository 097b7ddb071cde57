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

    void armButtons();    // HINT_HOME_FUN
    void askExit();       // HOME_CLICK_FUN
    void confirmExit();   // HOME_YES_FUN
    void cancelExit();    // HOME_NO_FUN
    void askHint();       // HINT_CLICK_FUN
    void acceptHint();    // HINT_YES_FUN
    void declineHint();   // HINT_NO_FUN
    void watchNetwork();  // INTERNETCHECKFUN
    void checkConnection();  // isConnectionOn, onNetwork_ChangeHandler
    void quitOffline();   // okBtnFun

    void startTimers();
    void scoreTimer();      // gametimer
    void countdownTimer();  // timerFun
    void nameNextTexts();

    void endPlay();         // REMOVE_LIST
    void showResultPage();  // FINAL_PAGE_FUN
    void playAgain();       // AGAINBTN_FUN
    void nextLevel();       // NextLevelFun

    bool hasWifi = false;
    std::unique_ptr<platform::RepeatingTimer> gid;   // score, every second
    std::unique_ptr<platform::RepeatingTimer> tInt;  // countdown, every second

private:
    bool countsThisSecond() const;
    void pressDialogButton(void (ShellLink::*intent)(), const char* dialog, bool show);
    // What Again and Next level both do before their own step.
    void leaveResultPage();

    LevelContext& level_;
    std::optional<platform::Signal<>::Id> networkWatch_;
};

}  // namespace latchkey::engine
