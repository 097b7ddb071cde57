// Hints: the player watches a video ad, then the level's walkthrough opens in the browser. Without a
// ready video the walkthrough opens at once; after one video per level, hints go straight to it.
#pragma once

#include <optional>
#include <string>

#include "platform/ads.h"
#include "shell/shell_context.h"

namespace latchkey {

class HintVideo {
public:
    explicit HintVideo(ShellContext& shell) : shell_(shell) {}

    void setUp();               // VideoSdkSetup
    void requestVideo();        // VideoRequestFun
    void answerHintRequest();   // HINT_CHECK_FUN

    // --- fields
    std::optional<platform::VideoInterstitial> interstitialVideoAd;
    std::string cur_app_id;
    std::string cur_video_zone;
    std::string zoneStr;

private:
    void showVideo();  // VideoShowFun
    void onVideoEvent(const platform::VideoEvent& event);  // handleInterstitialEvent
    void openWalkthrough();

    ShellContext& shell_;
};

}  // namespace latchkey
