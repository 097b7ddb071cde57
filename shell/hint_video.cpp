// Hints: the hint video and the level's walkthrough.
#include "shell/hint_video.h"

#include "shell/settings.h"

namespace latchkey {

using platform::VideoEventType;

void HintVideo::setUp() {
    auto& sdk = shell_.services.video;
    const platform::VideoAppOptions options{true, "0"};  // consent rules apply; no consent given
    // The options are passed on even where video is not supported; the rest, the event handler
    // included, is skipped there.
    sdk.setAppOptions(options);
    if (!sdk.supported()) return;
    sdk.events.connect([this](const platform::VideoEvent& event) { onVideoEvent(event); });
    cur_app_id = std::string(settings::android_app_id);
    cur_video_zone = std::string(settings::android_video_zone);
    sdk.configure(options, cur_app_id, {cur_video_zone});
}

void HintVideo::requestVideo() {
    shell_.services.video.requestInterstitial(std::string(settings::android_video_zone));
}

void HintVideo::showVideo() {
    if (interstitialVideoAd) shell_.services.video.show(*interstitialVideoAd);
}

// With a filled request the video is shown and HINT_PRESSED stays set, so that the Closed event
// opens the walkthrough. Without one the walkthrough opens here and the press is used up.
void HintVideo::answerHintRequest() {
    ShellFlags& f = shell_;
    if (shell_.services.video.supported() && !f.SCREEN_DISMISS && f.RequestFilled) {
        // While gameInterPause is set, neither the video nor the walkthrough opens, and
        // HINT_PRESSED is left as it was.
        if (!f.gameInterPause) showVideo();
        return;
    }
    if (!f.SCREEN_DISMISS && f.HINT_PRESSED && !f.RequestFilled) {
        f.HINT_PRESSED = false;
        openWalkthrough();
        return;
    }
    if (f.SCREEN_DISMISS) {
        f.HINT_PRESSED = false;
        openWalkthrough();
    }
}

void HintVideo::openWalkthrough() {
    // A level with an empty link opens nothing, though the press has been used up.
    if (const auto link = settings::walkthroughOf(shell_.LEVEL_NUM); !link.empty())
        shell_.services.urls.open(std::string(link), "_blank");
}

void HintVideo::onVideoEvent(const platform::VideoEvent& event) {
    ShellFlags& f = shell_;
    if (event.interstitial) {
        zoneStr = event.interstitial->zoneId;
        // An ad of another zone changes zoneStr but is not kept for showing.
        if (zoneStr == settings::android_video_zone) interstitialVideoAd = event.interstitial;
    } else if (event.zoneId) {
        zoneStr = *event.zoneId;
    }
    switch (event.type) {
        case VideoEventType::Closed:
            // Cleared before the new request, so that an answer arriving during that call is not
            // overwritten.
            f.RequestFilled = false;
            requestVideo();
            if (f.HINT_PRESSED && !f.SCREEN_DISMISS) {
                f.SCREEN_DISMISS = true;
                f.HINT_PRESSED = false;
                openWalkthrough();
            }
            break;
        case VideoEventType::Filled:
            // When RequestFilled is set here, showVideo has an ad to show.
            if (interstitialVideoAd) f.RequestFilled = true;
            break;
        case VideoEventType::NotFilled:
            f.RequestFilled = false;
            requestVideo();
            break;
        default:
            break;
    }
}

}  // namespace latchkey
