// The level-end ad clip (`nMc`, its inner clip `ins`), which leads from a level's exit through an
// interstitial to its result page, and what follows an interstitial once it has been shown.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipRef;

namespace {
constexpr platform::TimeMs kLoaderToPlayPageMs = 300;
constexpr platform::TimeMs kExitDialogMs = 200;
}  // namespace

void MainClass::afterInterstitial() {
    if (onScreen("a1") && backKeyAsksToExit && loaderClip()->currentLabel() == "a4") {
        services.loop.after(kLoaderToPlayPageMs, [this] {
            interstitialSpent = false;
            loaderFrozenByFocus = false;
            mainClip->gotoAndStop("a2");
        });
    }
    if (onScreen("a5") && interstitialBeforeExit) {
        interstitialBeforeExit = false;
        interstitialSpent = false;
        services.loop.after(kExitDialogMs, [this] { openExitDialog(); });
    }
}

void MainClass::afterLevelEndInterstitial() {
    if (!onScreen("a5") || !levelEndInterstitial) return;
    levelEndAdShown = true;
    ClipRef nMc = mainClip->child("nMc");
    nMc->setVisible(false);
    nMc->gotoAndStop("a1");
    interstitialSpent = false;
    loaderFrozenByFocus = false;
    levelEndInterstitial = false;
    host_.endPlay();
}

// --- the level-end ad clip

void MainClass::armLevelEndClip() {
    ClipRef nMc = mainClip->child("nMc");
    nMc->gotoAndStop("a1");
    armLabels(nMc, {{"a1", &MainClass::levelEndClipRests}, {"a2", &MainClass::levelEndClipShows}});
}

void MainClass::startLevelEndClip(bool levelComplete) {
    if (levelComplete) levelEnded = true;
    ClipRef nMc = mainClip->child("nMc");
    nMc->setVisible(true);
    nMc->gotoAndStop("a2");
    levelEndInner = nMc->child("ins");
    levelEndInner->gotoAndPlay("a2");
}

void MainClass::levelEndClipRests() { mainClip->child("nMc")->gotoAndStop("a1"); }

void MainClass::levelEndClipShows() {
    ClipRef nMc = mainClip->child("nMc");
    nMc->gotoAndStop("a2");
    if (levelEndAdShown) return;
    levelEndInner = nMc->child("ins");
    armLabels(levelEndInner, {
        {"a1", &MainClass::levelEndStarts}, {"a2", &MainClass::levelEndLocksInput},
        {"a3", &MainClass::levelEndShowsAd}, {"a4", &MainClass::levelEndEnds},
    });
}

void MainClass::levelEndStarts() { levelEndInner->gotoAndStop("a1"); }

void MainClass::levelEndLocksInput() {
    levelEndInterstitial = true;
    // The exit dialog is on screen (the back key came as the end began): the end waits for its answer,
    // frozen as the dialog freezes an end already running, and locks the input only once the player
    // stays (cancelExit). Locked now, the dialog's buttons could not be answered.
    if (exitDialogUp) {
        freeze(insClip());
        return;
    }
    lockInput();
}

void MainClass::levelEndShowsAd() {
    if (!exitDialogUp && !backKeyPending && !appInBackground) ads_.showPendingInterstitial();
}

void MainClass::levelEndEnds() {
    unlockInput();
    levelEndInner->gotoAndStop("a4");
    mainClip->child("nMc")->gotoAndStop("a1");
    host_.endPlay();
    ads_.reloadUsedInterstitial();
}

}  // namespace latchkey
