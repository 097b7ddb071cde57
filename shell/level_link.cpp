// What the shell does when its level tells it what happened in play: its flags, its screens, its
// ads and its level-end clip change here, never in the level.
#include "shell/main_class.h"

namespace latchkey {

void MainClass::levelReset() {
    preloadInterstitialAd();
    adIsshowed = false;
}

void MainClass::freshPlayChosen() { LevelCompletbg = false; }

void MainClass::playStarted() { GAME_STARTED = true; }

void MainClass::playStopped() { GAME_STARTED = false; }

void MainClass::inputLock(bool on) {
    if (on)
        Main_DisabledFunc();
    else
        Main_EnabledFunc();
}

void MainClass::rateRequested() { rateBtnFun(); }

void MainClass::homeOpened() { HOME_PRESSED = true; }

void MainClass::homeClosed() { HOME_PRESSED = false; }

void MainClass::homeConfirmed(int levelNumber) {
    dropLevel(levelNumber);
    HOME_PRESSED = false;
    GAME_STARTED = false;
    GAME_MC->gotoAndStop("a4");
}

void MainClass::hintOpened() { HINT_PRESSED = true; }

void MainClass::hintDeclined() { HINT_PRESSED = false; }

void MainClass::hintRequested() { HINT_CHECK_FUN(); }

void MainClass::connectionChanged(bool connected) {
    if (!connected) {
        gameInterPause = true;
        return;
    }
    // The connection is back: play counts again and the banner is made anew.
    if (gameInterPause) {
        gameInterPause = false;
        destroyAd();
        banner_new();
    }
}

void MainClass::levelCompleted() { LevelCompletbg = true; }

void MainClass::levelEndStarted(bool markComplete) { startLevelEndAd(markComplete); }

void MainClass::resultShown() {
    adIsshowed = true;
    LevelCompletbg = true;
    disposeInterstitial();
    Main_EnabledFunc();
    platform::ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a1");
    nMc->setVisible(true);
}

void MainClass::nextLevelChosen(int levelNumber) {
    HOME_PRESSED = false;
    GAME_STARTED = false;
    dropLevel(levelNumber);
    Level_next();
}

}  // namespace latchkey
