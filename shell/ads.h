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

    // Starts the SDK, listens to its events and sets the banner up.
    void setUp();
    // Sets the banner up and asks for it again; drops it.
    void renewBanner();
    void dropBanner();

    // Sets the interstitial up and asks for one, unless focus or the exit dialog holds the game.
    void preloadInterstitial();
    void showPendingInterstitial();
    void disposeInterstitial();
    // After the loader or the level-end clip: unlocks the input and preloads the next interstitial
    // if the last one was used or disposed of.
    void reloadUsedInterstitial();

private:
    void prepareBanner();
    void showBanner();
    // A banner that failed is asked for again, one that loaded is placed at the bottom; an
    // interstitial closed or failed is replaced.
    void onAdEvent(const platform::AdEvent& event);

    ShellContext& shell_;
    std::function<void()> afterInterstitial_;
};

}  // namespace latchkey
