// The two advertising SDKs the game calls, as interfaces: one for the banner and the interstitials,
// one for the hint videos. The simulated SDKs (simulated_ads.h) stand in for both on this machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/signal.h"

namespace latchkey::platform {

enum class AdKind { Banner, Interstitial };
enum class AdEventType { Closed, Failed, LeftApp, Loaded, Opened };

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdKind kind = AdKind::Banner;
};

// Banner and interstitial SDK. Every call is safe to repeat in any order.
class BannerInterstitialSdk {
public:
    virtual ~BannerInterstitialSdk() = default;

    virtual void start(const std::string& appId) = 0;

    // The banner: set up with its unit id at the adaptive size, requested, placed, disposed.
    virtual void setUpBanner(const std::string& unitId) = 0;
    virtual void requestBanner() = 0;
    virtual void disposeBanner() = 0;
    virtual void placeBanner(double x, double y) = 0;
    virtual double bannerHeight() const = 0;  // in stage pixels, once measured

    // The interstitial: set up with its unit id, requested, shown when loaded, disposed.
    virtual void setUpInterstitial(const std::string& unitId) = 0;
    virtual void requestInterstitial() = 0;
    virtual bool interstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;
    virtual void disposeInterstitial() = 0;

    Signal<const AdEvent&> events;
    Signal<double> bannerSizeReceived;  // the measured banner height, in stage pixels
};

enum class VideoEventType { Closed, Filled, NotFilled, Clicked, Opened, Expiring, InAppPurchase, LeftApp };

struct VideoInterstitial {
    int id = 0;
    std::string zoneId;
};

// An event carries either the interstitial it is about, or the zone.
struct VideoEvent {
    VideoEventType type = VideoEventType::Filled;
    std::optional<VideoInterstitial> interstitial;
    std::optional<std::string> zoneId;
};

struct VideoAppOptions {
    bool gdprRequired = false;
    std::string consentString;
};

// Video interstitial SDK.
class VideoAdSdk {
public:
    virtual ~VideoAdSdk() = default;
    virtual bool supported() const = 0;
    virtual void setAppOptions(const VideoAppOptions& options) = 0;
    virtual void configure(const VideoAppOptions& options, const std::string& appId,
                           const std::vector<std::string>& zoneIds) = 0;
    virtual void requestInterstitial(const std::string& zoneId) = 0;
    virtual void show(const VideoInterstitial& interstitial) = 0;

    Signal<const VideoEvent&> events;
};

}  // namespace latchkey::platform
