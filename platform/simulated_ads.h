// The ad SDKs as they behave on a phone, without a network: every request is answered 200 ms later
// on the virtual clock (loaded or failed, as the fill settings say); the banner is a strip drawn at
// the bottom of the screen; an interstitial or a video is a full-screen overlay with a close button,
// and showing one takes the focus from the app until the player closes it.
#pragma once

#include <memory>

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/screen.h"

namespace latchkey::platform {

enum class AdChannel { Banner, Interstitial, Video };
enum class AdOnScreen { None, Interstitial, Video };

class SimulatedAdNetwork : public ScreenOverlay {
public:
    static constexpr TimeMs kAnswerDelayMs = 200;
    static constexpr double kBannerHeight = 50;

    SimulatedAdNetwork(EventLoop& loop, AppLifecycle& app, bool fill);
    ~SimulatedAdNetwork() override;

    BannerInterstitialSdk& bannerSdk();
    VideoAdSdk& videoSdk();

    void setFill(AdChannel channel, bool fill);
    AdOnScreen onScreen() const;
    bool bannerShown() const;
    // The player closes the ad on screen; false when none is shown.
    bool closeAd();
    // The stage rectangle of the close button of the ad on screen.
    static Rect closeButton();

    void paint(Canvas& canvas) const override;
    bool takesPointer() const override { return onScreen() != AdOnScreen::None; }
    void pointerDown(Point p) override;
    void pointerUp(Point p) override;

private:
    class Banner;
    class Video;
    std::unique_ptr<Banner> banner_;
    std::unique_ptr<Video> video_;
    bool closePressed_ = false;
};

}  // namespace latchkey::platform
