// Focus changes, the hardware keys and the exit dialog: freezing and resuming the running animations,
// saving the live level, and the way out of the app.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipRef;

ClipRef MainClass::insClip() const { return mainClip->child("nMc")->child("ins"); }

bool MainClass::loaderRunning() const { return onScreen("a1") && loaderClip()->currentLabel() == "a4"; }

bool MainClass::transitionRunning() const {
    return onScreen("a5") && mainClip->child("Loadpan_mc")->currentFrame() >= 2;
}

bool MainClass::insRunning() const { return onScreen("a5") && mainClip->child("nMc")->currentLabel() == "a2"; }

// Going to the frame shown runs no action: freezing and resuming only stop or start the playhead.
void MainClass::freeze(const ClipRef& clip) { clip->gotoAndStop(clip->currentFrame()); }
void MainClass::resume(const ClipRef& clip) { clip->gotoAndPlay(clip->currentFrame()); }

void MainClass::showExitDialog(bool shown) { mainClip->child("ext_level")->setPosition(0, shown ? 0 : -800); }

void MainClass::preloadIfDisposedOnGameScreen() {
    if (onScreen("a5") && mainClip->child("nMc")->currentLabel() != "a2" && interstitialDisposed && !levelEnded) {
        interstitialDisposed = false;
        ads_.preloadInterstitial();
    }
}

void MainClass::onActivated() { services.app.keepScreenAwake(); }

void MainClass::onDeactivated() {
    appInBackground = true;
    ads_.disposeInterstitial();
    if (insRunning()) freeze(insClip());
    ClipRef transition = mainClip->child("Loadpan_mc");
    if (transitionRunning() && transition->currentLabel() == "a3" && transition->currentFrame() <= 75)
        freeze(transition);
    if (onScreen("a1") && loaderClip()->currentLabel() == "a4") {
        loaderFrozenByFocus = true;
        freeze(loaderClip());
    }
    if (onScreen("a5")) {
        host_.saveLive();
        services.sound.stopAll();
    }
}

void MainClass::onStageActivated() {
    appInBackground = false;
    exitDialogUp = false;
    backKeyPending = false;
    if (insRunning() && !levelEndAdShown) resume(insClip());
    preloadIfDisposedOnGameScreen();
    if (onScreen("a1") && loaderFrozenByFocus) {
        loaderFrozenByFocus = false;
        resume(loaderClip());
    }
    if (transitionRunning()) resume(mainClip->child("Loadpan_mc"));
}

void MainClass::onKey(platform::KeyPress& press) {
    if (!backKeyAsksToExit) {
        if (press.key == platform::Key::Back) services.app.exit();
        return;
    }
    if (press.key == platform::Key::Other) return;
    press.preventDefault();
    askToExit();
}

void MainClass::askToExit() {
    // A second back key while the dialog is on screen changes nothing, also after an ad's close has
    // cleared the flags under the dialog.
    if (exitDialogUp || mainClip->child("ext_level")->y() == 0) return;
    backKeyPending = true;
    // Where the ad SDK is skipped, the interstitial and its follow-up never come: bring the dialog
    // up at once, as on the other screens, so the back key always answers.
    if (onScreen("a5") && !levelEnded && !levelEndInterstitial && adsAct()) {
        interstitialBeforeExit = true;
        ads_.showPendingInterstitial();
        return;
    }
    ads_.disposeInterstitial();
    openExitDialog();
}

void MainClass::openExitDialog() {
    exitDialogUp = true;
    if (onScreen("a1") && loaderClip()->currentLabel() == "a4") {
        loaderFrozenByExitDialog = true;
        freeze(loaderClip());
    }
    if (transitionRunning()) freeze(mainClip->child("Loadpan_mc"));
    if (insRunning()) freeze(insClip());
    if (onScreen("a5")) {
        host_.saveLive();
        services.sound.stopAll();
    }
    services.sound.stopAll();
    showExitDialog(true);
    unlockInput();
    ClipRef dialog = mainClip->child("ext_level");
    attachClick(dialog->child("exYes"), "confirmExit", &MainClass::confirmExit);
    attachClick(dialog->child("exNo"), "cancelExit", &MainClass::cancelExit);
    ads_.disposeInterstitial();
}

void MainClass::confirmExit() {
    exitDialogUp = false;
    backKeyAsksToExit = false;
    backKeyPending = false;
    detachClick(mainClip->child("ext_level")->child("exYes"), "confirmExit");
    showExitDialog(false);
    host_.saveLive();
    services.app.exit();
}

void MainClass::cancelExit() {
    exitDialogUp = false;
    backKeyPending = false;
    if (transitionRunning()) resume(mainClip->child("Loadpan_mc"));
    if (onScreen("a1") && loaderFrozenByExitDialog) {
        loaderFrozenByExitDialog = false;
        resume(loaderClip());
    }
    preloadIfDisposedOnGameScreen();
    if (insRunning()) {
        // The level's end plays on under its own lock, which the dialog lifted or held off.
        if (levelEndInterstitial) lockInput();
        resume(insClip());
    }
    detachClick(mainClip->child("ext_level")->child("exNo"), "cancelExit");
    showExitDialog(false);
}

}  // namespace latchkey
