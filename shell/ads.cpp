// The banner and the interstitials, with their gating flags, and the level-end ad clip that leads
// from a level's exit to its result page. The SDK is called only when the app runs on Android; the
// flags change the same way everywhere.
#include "shell/main_class.h"
#include "shell/settings.h"

namespace latchkey {

using platform::AdEventType;
using platform::AdKind;
using platform::ClipRef;

namespace {
constexpr platform::TimeMs kFollowUpMs = 700;
constexpr platform::TimeMs kLoaderToPlayPageMs = 300;
constexpr platform::TimeMs kExitDialogMs = 200;
}  // namespace

void MainClass::AdNetworkSetup() {
    if (!adsAct()) return;
    auto& sdk = services_.ads;
    sdk.start(std::string(settings::adAppId));
    sdk.events.connect([this](const platform::AdEvent& event) { onAdEvent(event); });
    sdk.bannerSizeReceived.connect([this](double height) { onBannerAdSizeReceived(height); });
    LOAD_BANNER();
}

void MainClass::LOAD_BANNER() {
    if (adsAct()) services_.ads.setUpBanner(std::string(settings::bta));
}

void MainClass::showSmartBanner() {
    if (adsAct() && !isBackground) services_.ads.requestBanner();
}

void MainClass::banner_new() {
    LOAD_BANNER();
    showSmartBanner();
}

void MainClass::destroyAd() {
    if (adsAct()) services_.ads.disposeBanner();
}

void MainClass::preloadInterstitialAd() {
    if (!adsAct()) return;
    services_.ads.setUpInterstitial(std::string(settings::ita));
    if (!OnLoaderComplete && !isBackground && !GAME_DEACTIVE) services_.ads.requestInterstitial();
}

void MainClass::showPendingInterstitial() {
    // Where the SDK is skipped this does nothing at all, its follow-ups included.
    if (!adsAct() || isBackground || GAME_DEACTIVE) return;
    services_.ads.showInterstitial();
    OnAdComplete = true;
    services_.loop.after(kFollowUpMs, [this] {
        PlayGoFun();
        FinalPlayGoFun();
    });
}

void MainClass::PlayGoFun() {
    if (onScreen("a1") && onLoaderStart && loaderClip()->currentLabel() == "a4") {
        services_.loop.after(kLoaderToPlayPageMs, [this] {
            OnAdComplete = false;
            OnLoaderComplete = false;
            GAME_MC->gotoAndStop("a2");
        });
    }
    if (onScreen("a5") && ExitAdShow) {
        ExitAdShow = false;
        OnAdComplete = false;
        services_.loop.after(kExitDialogMs, [this] { ETween1(); });
    }
}

void MainClass::FinalPlayGoFun() {
    if (!onScreen("a5") || !FinalAdShow) return;
    adIsshowed = true;
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->setVisible(false);
    nMc->gotoAndStop("a1");
    OnAdComplete = false;
    OnLoaderComplete = false;
    FinalAdShow = false;
    endLevelPlay();
}

void MainClass::disposeInterstitial() {
    addisposed = true;
    OnAdComplete = true;
    if (adsAct()) services_.ads.disposeInterstitial();
}

void MainClass::InterstitialAdFun() {
    Main_EnabledFunc();
    if (OnAdComplete) {
        OnAdComplete = false;
        preloadInterstitialAd();
    }
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
}

void MainClass::onAdEvent(const platform::AdEvent& event) {
    if (event.kind == AdKind::Banner) {
        if (event.type == AdEventType::Failed) {
            // Retried at once and without limit, while no exit dialog is up.
            destroyAd();
            banner_new();
        } else if (event.type == AdEventType::Loaded) {
            services_.ads.placeBanner(0, services_.stage.height() - services_.ads.bannerHeight());
        }
        return;
    }
    if (event.type == AdEventType::Closed || event.type == AdEventType::Failed) preloadInterstitialAd();
}

void MainClass::onBannerAdSizeReceived(double) {}

// --- the level-end ad clip

void MainClass::GAME_AD_FUN() {
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a1");
    if (auto a1 = nMc->frameOfLabel("a1")) nMc->setFrameAction(*a1, action(&MainClass::ADSCLIP_1));
    if (auto a2 = nMc->frameOfLabel("a2")) nMc->setFrameAction(*a2, action(&MainClass::ADSCLIP_2));
}

void MainClass::startLevelEndAd(bool levelComplete) {
    if (levelComplete) LevelCompletbg = true;
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->setVisible(true);
    nMc->gotoAndStop("a2");
    ADS_SUBCLIP = nMc->child("ins");
    ADS_SUBCLIP->gotoAndPlay("a2");
}

void MainClass::ADSCLIP_1() { GAME_MC->child("nMc")->gotoAndStop("a1"); }

void MainClass::ADSCLIP_2() {
    ClipRef nMc = GAME_MC->child("nMc");
    nMc->gotoAndStop("a2");
    if (adIsshowed) return;
    ADS_SUBCLIP = nMc->child("ins");
    const std::pair<const char*, void (MainClass::*)()> steps[] = {
        {"a1", &MainClass::ADS_SUBCLIP_1}, {"a2", &MainClass::ADS_SUBCLIP_2},
        {"a3", &MainClass::ADS_SUBCLIP_3}, {"a4", &MainClass::ADS_SUBCLIP_4},
    };
    const auto labels = ADS_SUBCLIP->labelMap();
    for (const auto& [label, operation] : steps)
        if (auto it = labels.find(label); it != labels.end()) ADS_SUBCLIP->setFrameAction(it->second, action(operation));
}

void MainClass::ADS_SUBCLIP_1() { ADS_SUBCLIP->gotoAndStop("a1"); }

void MainClass::ADS_SUBCLIP_2() {
    Main_DisabledFunc();
    FinalAdShow = true;
}

void MainClass::ADS_SUBCLIP_3() {
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::ADS_SUBCLIP_4() {
    Main_EnabledFunc();
    ADS_SUBCLIP->gotoAndStop("a4");
    GAME_MC->child("nMc")->gotoAndStop("a1");
    endLevelPlay();
    InterstitialAdFun();
}

void MainClass::endLevelPlay() {
    if (!isLevel(LEVEL_NUM)) return;
    if (auto level = Obj[static_cast<std::size_t>(LEVEL_NUM)]) {
        level->REMOVE_LIST();
        level->FINAL_PAGE_FUN();
    }
}

}  // namespace latchkey
