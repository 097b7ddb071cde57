// The five screens of the main timeline: loader, play page, instructions, level select and the game
// screen with its transition and level host; and the way on to the next level.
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
int& numberOf(const ClipRef& button) { return button->attached<LevelButton>().num; }
}  // namespace

ClipRef MainClass::loaderClip() const { return GAME_MC->child("mainloadmc"); }

// --- loader "a1"

void MainClass::MAIN_LOADER_FUN() {
    GAME_MC->gotoAndStop("a1");
    ClipRef loader = loaderClip();
    const std::pair<const char*, void (MainClass::*)()> steps[] = {
        {"a1", &MainClass::loader_FUN1}, {"a2", &MainClass::loader_FUN2}, {"a3", &MainClass::loader_FUN3},
        {"a4", &MainClass::loader_FUN4}, {"a5", &MainClass::loader_FUN5},
    };
    const auto labels = loader->labelMap();
    for (const auto& [label, operation] : steps)
        if (auto it = labels.find(label); it != labels.end()) loader->setFrameAction(it->second, action(operation));
}

void MainClass::loader_FUN1() {
    preloadInterstitialAd();
    loaderClip()->gotoAndPlay("a2");
}

void MainClass::loader_FUN2() { Main_DisabledFunc(); }

void MainClass::loader_FUN3() { onLoaderStart = true; }

void MainClass::loader_FUN4() {
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::loader_FUN5() {
    Main_EnabledFunc();
    disposeInterstitial();
    GAME_MC->gotoAndStop("a2");
    InterstitialAdFun();
}

// --- play page "a2"

void MainClass::PLAY_PAGE_FUN() {
    GAME_MC->gotoAndStop("a2");
    disposeInterstitial();
    Main_EnabledFunc();
    attachClick(GAME_MC->child("play_btn"), "PLAY_FUN", &MainClass::PLAY_FUN);
    attachClick(GAME_MC->child("rateBtn"), "rateBtnFun", &MainClass::rateBtnFun);
}

void MainClass::PLAY_FUN() {
    playSound("Button");
    detachClick(GAME_MC->child("play_btn"), "PLAY_FUN");
    GAME_MC->gotoAndStop("a3");
}

// --- instructions "a3"

void MainClass::INSTRUCTION_PAGE_FUN() {
    GAME_MC->gotoAndStop("a3");
    attachClick(GAME_MC->child("PrivacyClip"), "PrivacyBtnFun", &MainClass::PrivacyBtnFun);
    attachClick(GAME_MC->child("next_btns"), "nextBtnFun", &MainClass::nextBtnFun);
    attachClick(GAME_MC->child("rateBtn"), "rateBtnFun", &MainClass::rateBtnFun);
}

void MainClass::PrivacyBtnFun() {
    playSound("Button");
    services_.urls.open(std::string(settings::privacyUrl), "_blank");
}

void MainClass::nextBtnFun() {
    playSound("Button");
    detachClick(GAME_MC->child("next_btns"), "nextBtnFun");
    GAME_MC->gotoAndStop("a4");
}

// --- level select "a4"

void MainClass::LEVEL_SELECT_PAGE_FUN() {
    GAME_MC->gotoAndStop("a4");
    SCREEN_DISMISS = false;
    GAME_STARTED = false;
    if (!GAME_ONCE) {
        GAME_ONCE = true;
        banner_new();
    }
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
    for (int k = 1; k <= levelCount_; ++k) {
        ClipRef button = GAME_MC->child(levelButton(k));
        numberOf(button) = k;
        button->addListener(ClipEvent::Click, key("SELECT_LEVEL_FUN"),
                            [this](const platform::ClipEventInfo& e) { SELECT_LEVEL_FUN(e.currentTarget); });
    }
}

void MainClass::SELECT_LEVEL_FUN(const ClipRef& button) {
    SELECT_CLIP = button;
    selectedNum_ = numberOf(button);
    LEVEL_NUM = selectedNum_;
    GAME_MC->gotoAndStop("a5");
}

// --- game screen "a5"

void MainClass::GAME_PROCESS_FUN() {
    GAME_MC->gotoAndStop("a5");
    LOADPANCLIP = GAME_MC->child("Loadpan_mc");
    LOADPANCLIP->gotoAndStop("a1");
    const std::pair<const char*, void (MainClass::*)()> steps[] = {
        {"a1", &MainClass::LOADPANCLIP_1}, {"a2", &MainClass::LOADPANCLIP_2},
        {"a3", &MainClass::LOADPANCLIP_3}, {"a4", &MainClass::LOADPANCLIP_4},
    };
    const auto labels = LOADPANCLIP->labelMap();
    for (const auto& [label, operation] : steps)
        if (auto it = labels.find(label); it != labels.end()) LOADPANCLIP->setFrameAction(it->second, action(operation));
    LOADPANCLIP->gotoAndPlay("a2");
    GAMELEVEL_START_FUN();
    GAME_AD_FUN();
}

void MainClass::LOADPANCLIP_1() { LOADPANCLIP->gotoAndStop("a1"); }
void MainClass::LOADPANCLIP_2() { Main_DisabledFunc(); }
void MainClass::LOADPANCLIP_3() { Main_EnabledFunc(); }

void MainClass::LOADPANCLIP_4() {
    LOADPANCLIP->gotoAndStop("a4");
    LOADPANCLIP->gotoAndStop("a1");
}

void MainClass::GAMELEVEL_START_FUN() {
    GAME_MC_SUB = GAME_MC->child("StartGameMc");
    GAME_MC_SUB->gotoAndStop(LEVEL_NUM);
    const auto labels = GAME_MC_SUB->labelMap();
    for (int k = 1; k <= levelCount_; ++k) {
        if (auto it = labels.find(holderLabel(k)); it != labels.end())
            GAME_MC_SUB->setFrameAction(it->second, [this, k] { LEVEL_FUN(k); });
    }
    // The page after the last level: every room has been escaped.
    if (auto it = labels.find(holderLabel(levelCount_ + 1)); it != labels.end())
        GAME_MC_SUB->setFrameAction(it->second, action(&MainClass::LEVEL_END_PAGE_FUN));
}

void MainClass::LEVEL_FUN(int level) {
    GAME_MC_SUB->gotoAndStop(holderLabel(level));
    ClipRef root = GAME_MC_SUB->child("MainGameMc" + std::to_string(level));
    const auto k = static_cast<std::size_t>(level);
    GAME_MC_SUB_LEVEL[k] = root;
    dropLevel(level);
    Obj[k] = makeLevel_(level, root, services_, *this);
}

void MainClass::LEVEL_END_PAGE_FUN() {
    GAME_MC_SUB->gotoAndStop(holderLabel(levelCount_ + 1));
    ClipRef page = GAME_MC_SUB->child("EndPage");
    page->child("endBackBtn")->addListener(ClipEvent::Click, key("endBackBtn"), [this](const platform::ClipEventInfo&) {
        playSound("Button");
        HOME_PRESSED = false;
        GAME_STARTED = false;
        GAME_MC->gotoAndStop("a4");
    });
}

void MainClass::Level_next() {
    GAME_MC->gotoAndStop("a4");
    // The chosen button went with the level select screen; its number was kept when it was chosen.
    LEVEL_NUM = selectedNum_ + 1;
    SELECT_CLIP = GAME_MC->child(levelButton(LEVEL_NUM));
    numberOf(SELECT_CLIP) = LEVEL_NUM;
    selectedNum_ = LEVEL_NUM;
    GAME_MC->gotoAndStop("a5");
}

}  // namespace latchkey
