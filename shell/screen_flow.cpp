// The five screens of the main timeline: loader, play page, instructions, level select and the game
// screen with its transition (the level host shows the level there); and the way on to the next level.
#include "shell/main_class.h"
#include "shell/settings.h"

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
// The level number the shell keeps on a level select button (its `num`).
struct LevelButton {
    int num = 0;
};
// Hands out a reference into the button's own data, so showLevelSelect and goToNextLevel store the
// number through it and chooseLevel reads it back.
int& numberOf(const ClipRef& button) { return button->attached<LevelButton>().num; }
}  // namespace

ClipRef MainClass::loaderClip() const { return mainClip->child("mainloadmc"); }

// --- loader "a1"

void MainClass::showLoader() {
    mainClip->gotoAndStop("a1");
    ClipRef loader = loaderClip();
    armLabels(loader, {
        {"a1", &MainClass::loaderStarts}, {"a2", &MainClass::loaderLocksInput}, {"a3", &MainClass::loaderTakesBackKey},
        {"a4", &MainClass::loaderShowsAd}, {"a5", &MainClass::loaderEnds},
    });
}

void MainClass::loaderStarts() {
    ads_.preloadInterstitial();
    // The loader rests at "a1" until this jump; from "a2" it plays on through the remaining steps.
    loaderClip()->gotoAndPlay("a2");
}

void MainClass::loaderLocksInput() { lockInput(); }

void MainClass::loaderTakesBackKey() { backKeyAsksToExit = true; }

void MainClass::loaderShowsAd() {
    // The ad is held back while the exit dialog is up, a back key press is still pending or the
    // app is in the background.
    if (!exitDialogUp && !backKeyPending && !appInBackground) ads_.showPendingInterstitial();
}

void MainClass::loaderEnds() {
    unlockInput();
    ads_.disposeInterstitial();
    mainClip->gotoAndStop("a2");
    ads_.reloadUsedInterstitial();
}

// --- play page "a2"

void MainClass::showPlayPage() {
    mainClip->gotoAndStop("a2");
    // The dispose and the unlock repeat those of loaderEnds because the play page can also be
    // reached after an interstitial, without passing through loaderEnds.
    ads_.disposeInterstitial();
    unlockInput();
    attachClick(mainClip->child("play_btn"), "leavePlayPage", &MainClass::leavePlayPage);
    attachClick(mainClip->child("rateBtn"), "rateButtonPressed", &MainClass::rateButtonPressed);
}

void MainClass::leavePlayPage() {
    playSound("Button");
    detachClick(mainClip->child("play_btn"), "leavePlayPage");
    mainClip->gotoAndStop("a3");
}

// --- instructions "a3"

void MainClass::showInstructions() {
    mainClip->gotoAndStop("a3");
    attachClick(mainClip->child("PrivacyClip"), "openPrivacyPolicy", &MainClass::openPrivacyPolicy);
    attachClick(mainClip->child("next_btns"), "leaveInstructions", &MainClass::leaveInstructions);
    attachClick(mainClip->child("rateBtn"), "rateButtonPressed", &MainClass::rateButtonPressed);
}

void MainClass::openPrivacyPolicy() {
    playSound("Button");
    services.urls.open(std::string(settings::privacyPolicyLink), "_blank");
}

void MainClass::leaveInstructions() {
    playSound("Button");
    detachClick(mainClip->child("next_btns"), "leaveInstructions");
    mainClip->gotoAndStop("a4");
}

// --- level select "a4"

void MainClass::showLevelSelect() {
    mainClip->gotoAndStop("a4");
    hintVideoClosed = false;
    levelInPlay = false;
    // Nothing here resets the flag, so the banner is asked for on the first visit only.
    if (!bannerStarted) {
        bannerStarted = true;
        ads_.renewBanner();
    }
    // Clearing the flag with the preload ties one preload to one disposal; a later visit skips it
    // unless the flag has been set again.
    if (interstitialDisposed) {
        interstitialDisposed = false;
        ads_.preloadInterstitial();
    }
    for (int k = 1; k <= host_.levelCount(); ++k) {
        // There is no null test: every button from L1 to the level count must be on this frame,
        // which checkShell verifies.
        ClipRef button = mainClip->child(levelButton(k));
        numberOf(button) = k;
        button->addListener(ClipEvent::Click, key("chooseLevel"),
                            [this](const platform::ClipEventInfo& e) { chooseLevel(e.currentTarget); });
    }
}

// The number must be in place before the timeline moves, because reaching "a5" runs
// showGameScreen, which shows the level that chosenLevel names.
void MainClass::chooseLevel(const ClipRef& button) {
    chosenButton = button;
    selectedNum_ = numberOf(button);
    chosenLevel = selectedNum_;
    mainClip->gotoAndStop("a5");
}

// --- game screen "a5"

void MainClass::showGameScreen() {
    mainClip->gotoAndStop("a5");
    transitionClip = mainClip->child("Loadpan_mc");
    transitionClip->gotoAndStop("a1");
    // The steps are armed before the clip plays from "a2", so the input lock there is not missed
    // while the level is being put up.
    armLabels(transitionClip, {
        {"a1", &MainClass::transitionStarts}, {"a2", &MainClass::transitionLocksInput},
        {"a3", &MainClass::transitionUnlocksInput}, {"a4", &MainClass::transitionEnds},
    });
    transitionClip->gotoAndPlay("a2");
    host_.showChosenLevel();
    armLevelEndClip();
}

void MainClass::transitionStarts() { transitionClip->gotoAndStop("a1"); }
void MainClass::transitionLocksInput() { lockInput(); }
void MainClass::transitionUnlocksInput() { unlockInput(); }

// Parks the clip at "a1" for its next run. Input came back earlier, at "a3", so the last stretch
// plays with the screen already unlocked.
void MainClass::transitionEnds() {
    transitionClip->gotoAndStop("a4");
    transitionClip->gotoAndStop("a1");
}

// Goes by way of "a4" because the L buttons exist only on that screen. From level 3 it takes L4,
// sets chosenLevel to 4 and moves on to "a5". After the last of 5 levels it takes L6, and the
// level holder's sixth label leads to the end page.
void MainClass::goToNextLevel() {
    mainClip->gotoAndStop("a4");
    // The chosen button went with the level select screen; its number was kept when it was chosen.
    chosenLevel = selectedNum_ + 1;
    chosenButton = mainClip->child(levelButton(chosenLevel));
    // showLevelSelect numbers buttons only up to the level count, so the one past the last level
    // gets its number here.
    numberOf(chosenButton) = chosenLevel;
    selectedNum_ = chosenLevel;
    mainClip->gotoAndStop("a5");
}

}  // namespace latchkey
