// Hints: the hint video and the level's walkthrough.
#include "shell/hint_video.h"

#include "shell/settings.h"

namespace latchkey {

using platform::VideoEventType;

// Answers a hint with a video ad or the walkthrough link, steered by flags in the shell that the
// SDK's events and the level's calls both change. answerHintRequest shows a ready video and
// returns; the walkthrough then waits for the Closed event, which opens it only while hintPending
// still holds. Closed and NotFilled each ask for another video, and Filled marks it ready. setUp
// connects the listener before configure, so that an event raised while configuring is heard.
void HintVideo::setUp() {
    auto& sdk = shell_.services.video;
    const platform::VideoAppOptions options{true, "0"};  // consent rules apply; no consent given
    sdk.setAppOptions(options);
    if (!sdk.supported()) return;
    sdk.events.connect([this](const platform::VideoEvent& event) { onVideoEvent(event); });
    videoAppId_ = std::string(settings::videoAppId);
    videoZone_ = std::string(settings::hintVideoZone);
    sdk.configure(options, videoAppId_, {videoZone_});
}

void HintVideo::requestVideo() {
    shell_.services.video.requestInterstitial(std::string(settings::hintVideoZone));
}

void HintVideo::showVideo() {
    if (readyVideo_) shell_.services.video.show(*readyVideo_);
}

void HintVideo::answerHintRequest() {
    ShellFlags& f = shell_;
    if (shell_.services.video.supported() && !f.hintVideoClosed && f.hintVideoReady) {
        // Offline, the ready video is held back and no walkthrough opens in its place; hintPending
        // stays as it was.
        if (!f.pausedOffline) showVideo();
        return;
    }
    if (!f.hintVideoClosed && f.hintPending && !f.hintVideoReady) {
        // Cleared before the link opens, so that a Closed event arriving later cannot open the
        // walkthrough a second time.
        f.hintPending = false;
        openWalkthrough();
        return;
    }
    if (f.hintVideoClosed) {
        f.hintPending = false;
        openWalkthrough();
    }
}

void HintVideo::openWalkthrough() {
    if (!walkthroughOf_) return;
    if (std::string link = walkthroughOf_(shell_.chosenLevel); !link.empty())
        shell_.services.urls.open(std::move(link), "_blank");
}

void HintVideo::onVideoEvent(const platform::VideoEvent& event) {
    ShellFlags& f = shell_;
    if (event.interstitial) {
        lastVideoZone_ = event.interstitial->zoneId;
        // A video of another zone updates lastVideoZone_ but never replaces the one kept for
        // hints.
        if (lastVideoZone_ == settings::hintVideoZone) readyVideo_ = event.interstitial;
    } else if (event.zoneId) {
        lastVideoZone_ = *event.zoneId;
    }
    switch (event.type) {
        case VideoEventType::Closed:
            f.hintVideoReady = false;
            requestVideo();
            if (f.hintPending && !f.hintVideoClosed) {
                // While this flag holds, answerHintRequest passes over the video and goes straight
                // to its last branch.
                f.hintVideoClosed = true;
                f.hintPending = false;
                openWalkthrough();
            }
            break;
        case VideoEventType::Filled:
            if (readyVideo_) f.hintVideoReady = true;
            break;
        case VideoEventType::NotFilled:
            f.hintVideoReady = false;
            requestVideo();
            break;
        default:
            break;
    }
}

}  // namespace latchkey
