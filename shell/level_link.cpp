// What the shell does when its level tells it what happened in play: its flags, its screens, its
// ads and its level-end clip change here, never in the level.
#include "shell/main_class.h"

namespace latchkey {

void MainClass::levelReset() {
    ads_.preloadInterstitial();
    levelEndAdShown = false;
}

void MainClass::freshPlayChosen() { levelEnded = false; }

void MainClass::playStarted() { levelInPlay = true; }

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
    levelInPlay = false;
    host_.drop(levelNumber);
    goToNextLevel();
}

}  // namespace latchkey
