// The banner and the interstitial with their gating flags.
#include "shell/ads.h"

#include "shell/settings.h"

namespace latchkey {

using platform::AdEventType;
using platform::AdKind;

namespace {
// Milliseconds from the call that shows an interstitial to the follow-up callback.
constexpr platform::TimeMs kFollowUpMs = 700;
}  // namespace

Ads::Ads(ShellContext& shell, std::function<void()> afterInterstitial)
    : shell_(shell), afterInterstitial_(std::move(afterInterstitial)) {}

void Ads::setUp() {
    if (!shell_.adsAct()) return;
    auto& sdk = shell_.services.ads;
    sdk.start(std::string(settings::adNetworkAppId));
    // Connected before the banner is set up, so no event it raises goes unheard. The handler holds
    // `this`.
    sdk.events.connect([this](const platform::AdEvent& event) { onAdEvent(event); });
    // The banner's size changes nothing on this screen layout.
    sdk.bannerSizeReceived.connect([](double) {});
    // Only sets the banner up; the first request comes with renewBanner().
    prepareBanner();
}

void Ads::prepareBanner() {
    if (shell_.adsAct()) shell_.services.ads.setUpBanner(std::string(settings::bannerAdUnit));
}

void Ads::showBanner() {
    // With the exit dialog up the request is skipped, not queued: a later renewBanner() has to
    // make it.
    if (shell_.adsAct() && !shell_.exitDialogUp) shell_.services.ads.requestBanner();
}

void Ads::renewBanner() {
    prepareBanner();
    showBanner();
}

void Ads::dropBanner() {
    if (shell_.adsAct()) shell_.services.ads.disposeBanner();
}

void Ads::preloadInterstitial() {
    if (!shell_.adsAct()) return;
    shell_.services.ads.setUpInterstitial(std::string(settings::interstitialAdUnit));
    // These flags hold back only the request; the unit above is set up regardless.
    if (!shell_.loaderFrozenByFocus && !shell_.exitDialogUp && !shell_.appInBackground)
        shell_.services.ads.requestInterstitial();
}

void Ads::showPendingInterstitial() {
    // Where the SDK is skipped this does nothing at all, its follow-ups included.
    if (!shell_.adsAct() || shell_.exitDialogUp || shell_.appInBackground) return;
    shell_.services.ads.showInterstitial();
    // Marks the interstitial as used, so that reloadUsedInterstitial() fetches another.
    shell_.interstitialSpent = true;
    // Timed from the show call, not from the Closed event, so it can run before the player closes
    // the ad.
    shell_.services.loop.after(kFollowUpMs, [this] { afterInterstitial_(); });
}

void Ads::disposeInterstitial() {
    shell_.interstitialDisposed = true;
    shell_.interstitialSpent = true;
    if (shell_.adsAct()) shell_.services.ads.disposeInterstitial();
}

void Ads::reloadUsedInterstitial() {
    shell_.unlockInput();
    if (shell_.interstitialSpent) {
        // Cleared first, so a second call with no show or disposal in between preloads nothing.
        shell_.interstitialSpent = false;
        preloadInterstitial();
    }
    if (shell_.interstitialDisposed) {
        shell_.interstitialDisposed = false;
        preloadInterstitial();
    }
}

void Ads::onAdEvent(const platform::AdEvent& event) {
    auto& sdk = shell_.services.ads;
    if (event.kind == AdKind::Banner) {
        if (event.type == AdEventType::Failed) {
            // Retried at once and without limit, while no exit dialog is up.
            dropBanner();
            // With the exit dialog up this sets the banner up without requesting it, which ends
            // the chain of retries.
            renewBanner();
        } else if (event.type == AdEventType::Loaded) {
            // The top edge goes one banner height above the stage's foot: height 800 and banner 50
            // give y = 750.
            sdk.placeBanner(0, shell_.services.stage.height() - sdk.bannerHeight());
        }
        return;
    }
    if (event.type == AdEventType::Closed || event.type == AdEventType::Failed) preloadInterstitial();
}

}  // namespace latchkey
