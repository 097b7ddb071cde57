// What the shell does when its level tells it what happened in play: its flags, its screens, its
// ads and its level-end clip change here, never in the level.
#include "shell/main_class.h"

namespace latchkey {

void MainClass::levelReset() {
    ads_.preloadInterstitial();
    adIsshowed = false;
}

void MainClass::freshPlayChosen() { LevelCompletbg = false; }

void MainClass::playStarted() { GAME_STARTED = true; }

void MainClass::playStopped() { GAME_STARTED = false; }

void MainClass::inputLock(bool on) {
    if (on)
        lockInput();
    else
        unlockInput();
}

void MainClass::rateRequested() { rateButtonPressed(); }

void MainClass::homeOpened() { HOME_PRESSED = true; }

void MainClass::homeClosed() { HOME_PRESSED = false; }

void MainClass::homeConfirmed(int levelNumber) {
    host_.drop(levelNumber);
    HOME_PRESSED = false;
    GAME_STARTED = false;
    GAME_MC->gotoAndStop("a4");
}

void MainClass::hintOpened() { HINT_PRESSED = true; }

void MainClass::hintDeclined() { HINT_PRESSED = false; }

void MainClass::hintRequested() { hints_.answerHintRequest(); }

void MainClass::connectionChanged(bool connected) {
    if (!connected) {
        gameInterPause = true;
        return;
    }
    // The connection is back: play counts again and the banner is made anew.
    if (gameInterPause) {
        gameInterPause = false;
        ads_.dropBanner();
        ads_.renewBanner();
    }
}

void MainClass::levelCompleted() { LevelCompletbg = true; }

void MainClass::levelEndStarted(bool markComplete) { startLevelEndClip(markComplete); }

void MainClass::resultShown() {
    adIsshowed = true;
    LevelCompletbg = true;
    ads_.disposeInterstitial();
    unlockInput();
    platform::ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a1");
    nMc->setVisible(true);
}

void MainClass::nextLevelChosen(int levelNumber) {
    HOME_PRESSED = false;
    GAME_STARTED = false;
    host_.drop(levelNumber);
    goToNextLevel();
}

}  // namespace latchkey
