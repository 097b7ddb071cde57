// What the shell does when its level tells it what happened in play: its flags, its screens, its
// ads and its level-end clip change here, never in the level.
#include "shell/main_class.h"

namespace latchkey {

void MainClass::levelReset() {
    ads_.preloadInterstitial();
    levelEndAdShown = false;
}

void MainClass::freshPlayChosen() { levelEnded = false; }

// A hint asked for in an earlier play (one the video could not answer, the network down) is over: its
// dialog is gone with that play, and it must not hold this play's clocks still.
void MainClass::playStarted() {
    levelInPlay = true;
    hintPending = false;
}

void MainClass::playStopped() { levelInPlay = false; }

void MainClass::inputLock(bool on) {
    if (on)
        lockInput();
    else
        unlockInput();
}

void MainClass::rateRequested() { rateButtonPressed(); }

void MainClass::homeOpened() { homeDialogUp = true; }

void MainClass::homeClosed() { homeDialogUp = false; }

void MainClass::homeConfirmed(int levelNumber) {
    host_.drop(levelNumber);
    homeDialogUp = false;
    hintPending = false;  // the hint asked for goes with the level left
    levelInPlay = false;
    mainClip->gotoAndStop("a4");
}

void MainClass::hintOpened() { hintPending = true; }

void MainClass::hintDeclined() { hintPending = false; }

void MainClass::hintRequested() { hints_.answerHintRequest(); }

void MainClass::connectionChanged(bool connected) {
    if (!connected) {
        pausedOffline = true;
        return;
    }
    // The connection is back: play counts again and the banner is made anew.
    if (pausedOffline) {
        pausedOffline = false;
        ads_.dropBanner();
        ads_.renewBanner();
    }
}

void MainClass::levelCompleted() { levelEnded = true; }

void MainClass::levelEndStarted(bool markComplete) { startLevelEndClip(markComplete); }

void MainClass::resultShown() {
    levelEndAdShown = true;
    levelEnded = true;
    ads_.disposeInterstitial();
    unlockInput();
    platform::ClipRef nMc = mainClip->child("nMc");
    nMc->gotoAndStop("a1");
    nMc->setVisible(true);
}

void MainClass::nextLevelChosen(int levelNumber) {
    homeDialogUp = false;
    hintPending = false;
    levelInPlay = false;
    host_.drop(levelNumber);
    goToNextLevel();
}

}  // namespace latchkey
