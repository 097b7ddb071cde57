// The level-end ad clip (`nMc`, its inner clip `ins`), which leads from a level's exit through an
// interstitial to its result page, and what follows an interstitial once it has been shown.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipRef;

namespace {
constexpr platform::TimeMs kLoaderToPlayPageMs = 300;
constexpr platform::TimeMs kExitDialogMs = 200;
}  // namespace

// Run by the callback the constructor gives to ads_, just before afterLevelEndInterstitial(). The
// screen and the flags pick the case; when neither fits, nothing changes.
void MainClass::afterInterstitial() {
    // The screen is tested first, so the loader clip is looked up only while a1 shows.
    if (onScreen("a1") && onLoaderStart && loaderClip()->currentLabel() == "a4") {
        services.loop.after(kLoaderToPlayPageMs, [this] {
            OnAdComplete = false;
            OnLoaderComplete = false;
            GAME_MC->gotoAndStop("a2");
        });
    }
    if (onScreen("a5") && ExitAdShow) {
        ExitAdShow = false;
        OnAdComplete = false;
        services.loop.after(kExitDialogMs, [this] { openExitDialog(); });
    }
}

// FinalAdShow, raised in levelEndLocksInput(), tells a level-end interstitial from the one before
// the exit dialog, which also shows on a5. It is lowered here, so a second report does not end
// play again.
void MainClass::afterLevelEndInterstitial() {
    if (!onScreen("a5") || !FinalAdShow) return;
    adIsshowed = true;
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->setVisible(false);
    nMc->gotoAndStop("a1");
    OnAdComplete = false;
    OnLoaderComplete = false;
    FinalAdShow = false;
    host_.endPlay();
}

// --- the level-end ad clip

void MainClass::armLevelEndClip() {
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a1");
    armLabels(nMc, {{"a1", &MainClass::levelEndClipRests}, {"a2", &MainClass::levelEndClipShows}});
}

void MainClass::startLevelEndClip(bool levelComplete) {
    // False leaves LevelCompletbg as it was rather than lowering it.
    if (levelComplete) LevelCompletbg = true;
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->setVisible(true);
    nMc->gotoAndStop("a2");
    ADS_SUBCLIP = nMc->child("ins");
    ADS_SUBCLIP->gotoAndPlay("a2");
}

void MainClass::levelEndClipRests() { GAME_MC->child("nMc")->gotoAndStop("a1"); }

void MainClass::levelEndClipShows() {
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a2");
    // Once adIsshowed is set, the inner clip's steps are not armed again; levelReset() clears it.
    if (adIsshowed) return;
    ADS_SUBCLIP = nMc->child("ins");
    armLabels(ADS_SUBCLIP, {
        {"a1", &MainClass::levelEndStarts}, {"a2", &MainClass::levelEndLocksInput},
        {"a3", &MainClass::levelEndShowsAd}, {"a4", &MainClass::levelEndEnds},
    });
}

void MainClass::levelEndStarts() { ADS_SUBCLIP->gotoAndStop("a1"); }

void MainClass::levelEndLocksInput() {
    lockInput();
    // Raised at a2, ahead of the ad at a3, so that the interstitial's callback finds it set.
    FinalAdShow = true;
}

void MainClass::levelEndShowsAd() {
    // If the ad is held back here, the clip plays on to a4, where levelEndEnds() leads to the
    // result page.
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) ads_.showPendingInterstitial();
}

void MainClass::levelEndEnds() {
    unlockInput();
    ADS_SUBCLIP->gotoAndStop("a4");
    GAME_MC->child("nMc")->gotoAndStop("a1");
    host_.endPlay();
    ads_.reloadUsedInterstitial();
}

}  // namespace latchkey
