// The banner and the interstitial with their gating flags. The SDK is called only when the app runs
// on Android; the flags change the same way everywhere.
#pragma once

#include <functional>

#include "platform/ads.h"
#include "shell/shell_context.h"

namespace latchkey {

class Ads {
public:
    // `afterInterstitial` runs a little after an interstitial has been shown.
    Ads(ShellContext& shell, std::function<void()> afterInterstitial);

    void setUp();  // AdNetworkSetup
    // Sets the banner up and asks for it again (banner_new); drops it (destroyAd).
    void renewBanner();
    void dropBanner();

    void preloadInterstitial();  // preloadInterstitialAd
    void showPendingInterstitial();
    void disposeInterstitial();
    // After the loader or the level-end clip: unlocks the input and preloads the next interstitial
    // if the last one was used or disposed of (InterstitialAdFun).
    void reloadUsedInterstitial();

private:
    void prepareBanner();  // LOAD_BANNER
    void showBanner();     // showSmartBanner
    void onAdEvent(const platform::AdEvent& event);  // onAdClosed, onAdFailed, onAdLoaded, ...

    ShellContext& shell_;
    std::function<void()> afterInterstitial_;
};

}  // namespace latchkey
