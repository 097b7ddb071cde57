// Focus changes, the hardware keys and the exit dialog: freezing and resuming the running animations,
// saving the live level, and the way out of the app.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipRef;

ClipRef MainClass::insClip() const { return GAME_MC->child("nMc")->child("ins"); }

bool MainClass::loaderRunning() const { return onScreen("a1") && loaderClip()->currentLabel() == "a4"; }

bool MainClass::transitionRunning() const {
    return onScreen("a5") && GAME_MC->child("Loadpan_mc")->currentFrame() >= 2;
}

bool MainClass::insRunning() const { return onScreen("a5") && GAME_MC->child("nMc")->currentLabel() == "a2"; }

// Going to the frame shown runs no action: freezing and resuming only stop or start the playhead.
void MainClass::freeze(const ClipRef& clip) { clip->gotoAndStop(clip->currentFrame()); }
void MainClass::resume(const ClipRef& clip) { clip->gotoAndPlay(clip->currentFrame()); }

void MainClass::showExitDialog(bool shown) { GAME_MC->child("ext_level")->setPosition(0, shown ? 0 : -800); }

void MainClass::preloadIfDisposedOnGameScreen() {
    if (onScreen("a5") && GAME_MC->child("nMc")->currentLabel() != "a2" && addisposed && !LevelCompletbg) {
        addisposed = false;
        ads_.preloadInterstitial();
    }
}

void MainClass::onActivated() { services.app.keepScreenAwake(); }

void MainClass::onDeactivated() {
    GAME_DEACTIVE = true;
    ads_.disposeInterstitial();
    if (insRunning()) freeze(insClip());
    ClipRef transition = GAME_MC->child("Loadpan_mc");
    if (transitionRunning() && transition->currentLabel() == "a3" && transition->currentFrame() <= 75)
        freeze(transition);
    if (onScreen("a1") && loaderClip()->currentLabel() == "a4") {
        OnLoaderComplete = true;
        freeze(loaderClip());
    }
    if (onScreen("a5")) {
        host_.saveLive();
        services.sound.stopAll();
    }
}

void MainClass::onStageActivated() {
    GAME_DEACTIVE = false;
    isBackground = false;
    BackPressed = false;
    if (insRunning() && !adIsshowed) resume(insClip());
    preloadIfDisposedOnGameScreen();
    if (onScreen("a1") && OnLoaderComplete) {
        OnLoaderComplete = false;
        resume(loaderClip());
    }
    if (transitionRunning()) resume(GAME_MC->child("Loadpan_mc"));
}

void MainClass::onKey(platform::KeyPress& press) {
    if (!onLoaderStart) {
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
    if (isBackground || GAME_MC->child("ext_level")->y() == 0) return;
    BackPressed = true;
    // Where the ad SDK is skipped, the interstitial and its follow-up never come: bring the dialog
    // up at once, as on the other screens, so the back key always answers.
    if (onScreen("a5") && !LevelCompletbg && !FinalAdShow && adsAct()) {
        ExitAdShow = true;
        ads_.showPendingInterstitial();
        return;
    }
    ads_.disposeInterstitial();
    openExitDialog();
}

void MainClass::openExitDialog() {
    isBackground = true;
    if (onScreen("a1") && loaderClip()->currentLabel() == "a4") {
        LoadOnce = true;
        freeze(loaderClip());
    }
    if (transitionRunning()) freeze(GAME_MC->child("Loadpan_mc"));
    if (insRunning()) freeze(insClip());
    if (onScreen("a5")) {
        host_.saveLive();
        services.sound.stopAll();
    }
    services.sound.stopAll();
    showExitDialog(true);
    unlockInput();
    ClipRef dialog = GAME_MC->child("ext_level");
    attachClick(dialog->child("exYes"), "confirmExit", &MainClass::confirmExit);
    attachClick(dialog->child("exNo"), "cancelExit", &MainClass::cancelExit);
    ads_.disposeInterstitial();
}

void MainClass::confirmExit() {
    isBackground = false;
    onLoaderStart = false;
    BackPressed = false;
    detachClick(GAME_MC->child("ext_level")->child("exYes"), "confirmExit");
    showExitDialog(false);
    host_.saveLive();
    services.app.exit();
}

void MainClass::cancelExit() {
    isBackground = false;
    BackPressed = false;
    if (transitionRunning()) resume(GAME_MC->child("Loadpan_mc"));
    if (onScreen("a1") && LoadOnce) {
        LoadOnce = false;
        resume(loaderClip());
    }
    preloadIfDisposedOnGameScreen();
    if (insRunning()) resume(insClip());
    detachClick(GAME_MC->child("ext_level")->child("exNo"), "cancelExit");
    showExitDialog(false);
}

}  // namespace latchkey
