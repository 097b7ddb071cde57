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
// Returns a reference into the data attached to the button, so assigning to numberOf(button)
// stores the number there.
int& numberOf(const ClipRef& button) { return button->attached<LevelButton>().num; }
}  // namespace

ClipRef MainClass::loaderClip() const { return GAME_MC->child("mainloadmc"); }

// --- loader "a1"

void MainClass::showLoader() {
    GAME_MC->gotoAndStop("a1");
    ClipRef loader = loaderClip();
    // The steps lead to the play page in two ways: through afterInterstitial() once an ad has been
    // shown at a4, or through loaderEnds() when the playhead reaches a5.
    armLabels(loader, {
        {"a1", &MainClass::loaderStarts}, {"a2", &MainClass::loaderLocksInput}, {"a3", &MainClass::loaderTakesBackKey},
        {"a4", &MainClass::loaderShowsAd}, {"a5", &MainClass::loaderEnds},
    });
}

void MainClass::loaderStarts() {
    ads_.preloadInterstitial();
    loaderClip()->gotoAndPlay("a2");
}

void MainClass::loaderLocksInput() { lockInput(); }

// afterInterstitial() leaves the loader only if this is set, so it has to be raised before the ad
// step at a4.
void MainClass::loaderTakesBackKey() { onLoaderStart = true; }

void MainClass::loaderShowsAd() {
    // With the ad held back, the loader simply plays on to a5.
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) ads_.showPendingInterstitial();
}

void MainClass::loaderEnds() {
    unlockInput();
    ads_.disposeInterstitial();
    GAME_MC->gotoAndStop("a2");
    // Asked for after the move to a2, because showPlayPage() disposes of the interstitial as well.
    ads_.reloadUsedInterstitial();
}

// --- play page "a2"

void MainClass::showPlayPage() {
    GAME_MC->gotoAndStop("a2");
    ads_.disposeInterstitial();
    // loaderLocksInput() may still be in force: the way through afterInterstitial() comes here
    // without passing loaderEnds(), so the page must unlock input itself.
    unlockInput();
    attachClick(GAME_MC->child("play_btn"), "leavePlayPage", &MainClass::leavePlayPage);
    attachClick(GAME_MC->child("rateBtn"), "rateButtonPressed", &MainClass::rateButtonPressed);
}

void MainClass::leavePlayPage() {
    playSound("Button");
    detachClick(GAME_MC->child("play_btn"), "leavePlayPage");
    GAME_MC->gotoAndStop("a3");
}

// --- instructions "a3"

void MainClass::showInstructions() {
    GAME_MC->gotoAndStop("a3");
    attachClick(GAME_MC->child("PrivacyClip"), "openPrivacyPolicy", &MainClass::openPrivacyPolicy);
    attachClick(GAME_MC->child("next_btns"), "leaveInstructions", &MainClass::leaveInstructions);
    attachClick(GAME_MC->child("rateBtn"), "rateButtonPressed", &MainClass::rateButtonPressed);
}

void MainClass::openPrivacyPolicy() {
    playSound("Button");
    services.urls.open(std::string(settings::privacyUrl), "_blank");
}

void MainClass::leaveInstructions() {
    playSound("Button");
    detachClick(GAME_MC->child("next_btns"), "leaveInstructions");
    GAME_MC->gotoAndStop("a4");
}

// --- level select "a4"

void MainClass::showLevelSelect() {
    GAME_MC->gotoAndStop("a4");
    SCREEN_DISMISS = false;
    GAME_STARTED = false;
    // The banner is renewed on the first visit only; GAME_ONCE stays set for later ones.
    if (!GAME_ONCE) {
        GAME_ONCE = true;
        ads_.renewBanner();
    }
    // Lowering the flag first means one disposal leads to one preload, however often this screen
    // is shown.
    if (addisposed) {
        addisposed = false;
        ads_.preloadInterstitial();
    }
    for (int k = 1; k <= host_.levelCount(); ++k) {
        ClipRef button = GAME_MC->child(levelButton(k));
        // The number travels with the button, so one handler serves them all: a click on L3 gives
        // chooseLevel() that clip, and numberOf() returns 3.
        numberOf(button) = k;
        button->addListener(ClipEvent::Click, key("chooseLevel"),
                            [this](const platform::ClipEventInfo& e) { chooseLevel(e.currentTarget); });
    }
}

void MainClass::chooseLevel(const ClipRef& button) {
    SELECT_CLIP = button;
    selectedNum_ = numberOf(button);
    // Must be set before the move to a5, where host_.showChosenLevel() uses it to pick the
    // holder's frame.
    LEVEL_NUM = selectedNum_;
    GAME_MC->gotoAndStop("a5");
}

// --- game screen "a5"

void MainClass::showGameScreen() {
    GAME_MC->gotoAndStop("a5");
    LOADPANCLIP = GAME_MC->child("Loadpan_mc");
    LOADPANCLIP->gotoAndStop("a1");
    armLabels(LOADPANCLIP, {
        {"a1", &MainClass::transitionStarts}, {"a2", &MainClass::transitionLocksInput},
        {"a3", &MainClass::transitionUnlocksInput}, {"a4", &MainClass::transitionEnds},
    });
    // Played only after its steps are armed, since the very first one, at a2, locks input and a3
    // unlocks it.
    LOADPANCLIP->gotoAndPlay("a2");
    host_.showChosenLevel();
    armLevelEndClip();
}

void MainClass::transitionStarts() { LOADPANCLIP->gotoAndStop("a1"); }
void MainClass::transitionLocksInput() { lockInput(); }
void MainClass::transitionUnlocksInput() { unlockInput(); }

// Leaves the transition resting at a1, the frame showGameScreen() also puts it on before playing
// it.
void MainClass::transitionEnds() {
    LOADPANCLIP->gotoAndStop("a4");
    LOADPANCLIP->gotoAndStop("a1");
}

// Passes through the level select because the next level's button is a child of that screen. After
// level 3, LEVEL_NUM becomes 4, SELECT_CLIP becomes L4 and selectedNum_ becomes 4, so the
// following call counts on from there.
void MainClass::goToNextLevel() {
    GAME_MC->gotoAndStop("a4");
    // The chosen button went with the level select screen; its number was kept when it was chosen.
    LEVEL_NUM = selectedNum_ + 1;
    SELECT_CLIP = GAME_MC->child(levelButton(LEVEL_NUM));
    numberOf(SELECT_CLIP) = LEVEL_NUM;
    selectedNum_ = LEVEL_NUM;
    // Comes last, as the game screen hosts whatever level LEVEL_NUM names by then.
    GAME_MC->gotoAndStop("a5");
}

}  // namespace latchkey
