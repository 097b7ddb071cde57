// Hints: the player watches a video ad, then the level's walkthrough opens in the browser. Without a
// ready video the walkthrough opens at once; after one video per level, hints go straight to it.
#include "shell/main_class.h"
#include "shell/settings.h"

namespace latchkey {

using platform::VideoEventType;

void MainClass::VideoSdkSetup() {
    auto& sdk = services_.video;
    const platform::VideoAppOptions options{true, "0"};  // consent rules apply; no consent given
    sdk.setAppOptions(options);
    if (!sdk.supported()) return;
    // Connected before configure, so that events raised by that call already reach the handler.
    sdk.events.connect([this](const platform::VideoEvent& event) { handleInterstitialEvent(event); });
    cur_app_id = std::string(settings::android_app_id);
    cur_video_zone = std::string(settings::android_video_zone);
    sdk.configure(options, cur_app_id, {cur_video_zone});
}

// The answer comes as a Filled or NotFilled event, taken up in handleInterstitialEvent.
void MainClass::VideoRequestFun() { services_.video.requestInterstitial(std::string(settings::android_video_zone)); }

void MainClass::VideoShowFun() {
    if (interstitialVideoAd) services_.video.show(*interstitialVideoAd);
}

// A hint with RequestFilled set shows the video; its Closed event sets SCREEN_DISMISS and opens
// the walkthrough. The next hint then passes over the first two branches and opens the walkthrough
// in the last one, for as long as SCREEN_DISMISS stays set.
void MainClass::HINT_CHECK_FUN() {
    if (services_.video.supported() && !SCREEN_DISMISS && RequestFilled) {
        if (!gameInterPause) VideoShowFun();
        return;
    }
    if (!SCREEN_DISMISS && HINT_PRESSED && !RequestFilled) {
        HINT_PRESSED = false;
        openWalkthrough();
        return;
    }
    if (SCREEN_DISMISS) {
        HINT_PRESSED = false;
        openWalkthrough();
    }
}

void MainClass::openWalkthrough() {
    if (const auto link = settings::walkthroughOf(LEVEL_NUM); !link.empty())
        services_.urls.open(std::string(link), "_blank");
}

void MainClass::handleInterstitialEvent(const platform::VideoEvent& event) {
    // The ad is kept only if it belongs to the requested zone; an event without an ad can still
    // update zoneStr through its own zoneId.
    if (event.interstitial) {
        zoneStr = event.interstitial->zoneId;
        if (zoneStr == settings::android_video_zone) interstitialVideoAd = event.interstitial;
    } else if (event.zoneId) {
        zoneStr = *event.zoneId;
    }
    switch (event.type) {
        case VideoEventType::Closed:
            RequestFilled = false;
            VideoRequestFun();
            // A video closed with no hint pending leaves SCREEN_DISMISS as it is, so it does not
            // count as the level's one video.
            if (HINT_PRESSED && !SCREEN_DISMISS) {
                SCREEN_DISMISS = true;
                HINT_PRESSED = false;
                openWalkthrough();
            }
            break;
        case VideoEventType::Filled:
            if (interstitialVideoAd) RequestFilled = true;
            break;
        case VideoEventType::NotFilled:
            RequestFilled = false;
            // Asked again at once, with no limit here; until a request is filled, a hint opens the
            // walkthrough directly.
            VideoRequestFun();
            break;
        default:
            break;
    }
}

}  // namespace latchkey
