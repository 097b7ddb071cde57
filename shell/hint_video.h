// Hints: the player watches a video ad, then the level's walkthrough opens in the browser. Without a
// ready video the walkthrough opens at once; after one video per level, hints go straight to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads.h"
#include "shell/shell_context.h"

namespace latchkey {

class HintVideo {
public:
    // The walkthrough link of level k; empty for none.
    using Walkthroughs = std::function<std::string(int number)>;

    // Without `walkthroughOf` a hint opens no walkthrough.
    HintVideo(ShellContext& shell, Walkthroughs walkthroughOf)
        : shell_(shell), walkthroughOf_(std::move(walkthroughOf)) {}

    // Configures the video SDK, where the device supports it, and listens to its events.
    void setUp();
    void requestVideo();
    // A hint was asked for: the video if one is ready, else the walkthrough.
    void answerHintRequest();

    // The last video the SDK reported for the hint zone, if any; the ids the SDK was configured with;
    // the zone of the SDK's last event.
    const std::optional<platform::VideoInterstitial>& readyVideo() const { return readyVideo_; }
    const std::string& videoAppId() const { return videoAppId_; }
    const std::string& videoZone() const { return videoZone_; }
    const std::string& lastVideoZone() const { return lastVideoZone_; }

private:
    void showVideo();
    void onVideoEvent(const platform::VideoEvent& event);
    void openWalkthrough();

    ShellContext& shell_;
    Walkthroughs walkthroughOf_;
    std::optional<platform::VideoInterstitial> readyVideo_;
    std::string videoAppId_;
    std::string videoZone_;
    std::string lastVideoZone_;
};

}  // namespace latchkey
