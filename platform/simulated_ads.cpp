// The simulated ad SDKs: the banner-and-interstitial SDK and the video SDK as they behave on a phone,
// answered on the virtual clock instead of over a network, and drawn as overlays above the stage.
//
// Choices the real SDKs leave open, fixed here so that runs are deterministic:
// - Nothing is answered before start() (banner and interstitial) or configure() (video), nor for a
//   banner or interstitial that is not set up (again, after a dispose).
// - Each channel has at most one answer outstanding: a request made while one is pending replaces it,
//   so the answer comes kAnswerDelayMs after the latest request. This keeps an SDK that re-requests
//   from several places from piling up answers.
// - A request leaves what is loaded alone until its answer: Loaded keeps the ad, Failed drops it.
// - Disposing cancels the pending answer and drops what is loaded, but never removes an ad already on
//   screen (the game disposes the interstitial on the focus loss that showing it causes).
#include "platform/simulated_ads.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/stage.h"

namespace latchkey::platform {

namespace {

// What both SDKs share: the clock they answer on, the app whose focus a shown ad takes, and which ad
// covers the screen (only one at a time, whichever SDK it comes from).
struct AdScreen {
    AdScreen(EventLoop& l, AppLifecycle& a) : loop(l), app(a) {}
    EventLoop& loop;
    AppLifecycle& app;
    AdOnScreen onScreen = AdOnScreen::None;
};

// The one answer a channel has outstanding on the clock.
class PendingAnswer {
public:
    explicit PendingAnswer(EventLoop& loop) : loop_(loop) {}
    ~PendingAnswer() { cancel(); }
    PendingAnswer(const PendingAnswer&) = delete;
    PendingAnswer& operator=(const PendingAnswer&) = delete;

    void schedule(std::function<void()> answer) {
        cancel();
        task_ = loop_.after(SimulatedAdNetwork::kAnswerDelayMs, [this, answer = std::move(answer)] {
            // Cleared first: the answer's subscribers may request again at once.
            task_ = 0;
            answer();
        });
    }

    void cancel() {
        if (task_ != 0) loop_.cancel(task_);
        task_ = 0;
    }

private:
    EventLoop& loop_;
    EventLoop::TaskId task_ = 0;
};

constexpr Color kBannerGrey{196, 196, 196, 255};
constexpr Color kBannerEdge{150, 150, 150, 255};
constexpr Color kBannerText{70, 70, 70, 255};
constexpr Color kOverlayDark{14, 14, 20, 235};
constexpr Color kOverlayText{240, 240, 240, 255};
constexpr Color kCloseFill{60, 60, 70, 255};
constexpr Color kCloseMark{235, 235, 235, 255};

ShapeDef filledRect(const Rect& box, Color fill, std::optional<Color> stroke = std::nullopt) {
    ShapeDef shape;
    shape.kind = ShapeKind::Rect;
    shape.box = box;
    shape.fill = fill;
    shape.stroke = stroke;
    return shape;
}

ShapeDef line(Point from, Point to, Color color, double width) {
    ShapeDef shape;
    shape.kind = ShapeKind::Line;
    shape.points = {from, to};
    shape.stroke = color;
    shape.strokeWidth = width;
    return shape;
}

TextDef label(const Rect& box, double size, Color color, TextAlign align, bool bold) {
    TextDef def;
    def.box = box;
    def.size = size;
    def.color = color;
    def.align = align;
    def.bold = bold;
    return def;
}

const Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

void paintBanner(Canvas& canvas, const Rect& strip) {
    const Affine identity;
    canvas.drawShape(filledRect(strip, kBannerGrey, kBannerEdge), identity, 1);
    const double size = 12;
    const TextDef def = label({strip.x + 6, strip.bottom() - size - 6, 40, size + 4}, size, kBannerText,
                              TextAlign::Left, true);
    canvas.drawText(def, "Ad", identity, 1);
}

void paintFullScreenAd(Canvas& canvas, const std::string& title) {
    const Affine identity;
    canvas.drawShape(filledRect(kStageRect, kOverlayDark), identity, 1);
    const TextDef heading = label({0, Stage::kHeight / 2 - 40, Stage::kWidth, 60}, 40, kOverlayText,
                                  TextAlign::Centre, true);
    canvas.drawText(heading, title, identity, 1);
    const TextDef hint = label({0, Stage::kHeight / 2 + 30, Stage::kWidth, 24}, 16, kOverlayText,
                               TextAlign::Centre, false);
    canvas.drawText(hint, "Close it with the X at the top right", identity, 1);

    const Rect button = SimulatedAdNetwork::closeButton();
    ShapeDef circle;
    circle.kind = ShapeKind::Ellipse;
    circle.box = button;
    circle.fill = kCloseFill;
    circle.stroke = kCloseMark;
    circle.strokeWidth = 2;
    canvas.drawShape(circle, identity, 1);
    const double inset = button.w * 0.3;
    const double l = button.x + inset, r = button.right() - inset;
    const double t = button.y + inset, b = button.bottom() - inset;
    canvas.drawShape(line({l, t}, {r, b}, kCloseMark, 4), identity, 1);
    canvas.drawShape(line({l, b}, {r, t}, kCloseMark, 4), identity, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The banner-and-interstitial SDK.

class SimulatedAdNetwork::Banner : public BannerInterstitialSdk {
public:
    Banner(std::shared_ptr<AdScreen> screen, bool fill)
        : screen_(std::move(screen)),
          bannerFill_(fill),
          interstitialFill_(fill),
          bannerAnswer_(screen_->loop),
          interstitialAnswer_(screen_->loop) {}

    void start(const std::string& /*appId*/) override { started_ = true; }

    void setUpBanner(const std::string& /*unitId*/) override { bannerSetUp_ = true; }

    void requestBanner() override {
        if (!started_ || !bannerSetUp_) return;
        bannerAnswer_.schedule([this] { answerBanner(); });
    }

    void disposeBanner() override {
        bannerAnswer_.cancel();
        bannerSetUp_ = false;
        dropBanner();
    }

    // Only a loaded banner can be placed; it stays where it was put until it is dropped.
    void placeBanner(double x, double y) override {
        if (bannerLoaded_) bannerAt_ = Point{x, y};
    }

    double bannerHeight() const override { return measuredHeight_; }

    void setUpInterstitial(const std::string& /*unitId*/) override { interstitialSetUp_ = true; }

    void requestInterstitial() override {
        if (!started_ || !interstitialSetUp_) return;
        interstitialAnswer_.schedule([this] { answerInterstitial(); });
    }

    bool interstitialLoaded() const override { return interstitialLoaded_; }

    void showInterstitial() override {
        if (!interstitialLoaded_ || screen_->onScreen != AdOnScreen::None) return;
        interstitialLoaded_ = false;  // an interstitial is shown once
        screen_->onScreen = AdOnScreen::Interstitial;
        events.emit(AdEvent{AdEventType::Opened, AdKind::Interstitial});
        screen_->app.deactivate();
    }

    void disposeInterstitial() override {
        interstitialAnswer_.cancel();
        interstitialSetUp_ = false;
        interstitialLoaded_ = false;
    }

    // --- for the network
    void setBannerFill(bool fill) { bannerFill_ = fill; }
    void setInterstitialFill(bool fill) { interstitialFill_ = fill; }

    void closeInterstitial() {
        screen_->onScreen = AdOnScreen::None;
        screen_->app.activate();
        events.emit(AdEvent{AdEventType::Closed, AdKind::Interstitial});
    }

    // The strip the banner covers, when some of it is on the stage.
    std::optional<Rect> bannerStrip() const {
        if (!bannerLoaded_ || !bannerAt_) return std::nullopt;
        const Rect strip{bannerAt_->x, bannerAt_->y, Stage::kWidth, kBannerHeight};
        if (!strip.intersects(kStageRect)) return std::nullopt;
        return strip;
    }

    AdOnScreen onScreen() const { return screen_->onScreen; }

private:
    void answerBanner() {
        if (bannerFill_) {
            bannerLoaded_ = true;
            // Measured before the loaded notice, so that a loaded handler placing the banner by its
            // height already reads it.
            measuredHeight_ = kBannerHeight;
            bannerSizeReceived.emit(measuredHeight_);
            events.emit(AdEvent{AdEventType::Loaded, AdKind::Banner});
        } else {
            dropBanner();
            events.emit(AdEvent{AdEventType::Failed, AdKind::Banner});
        }
    }

    void answerInterstitial() {
        interstitialLoaded_ = interstitialFill_;
        events.emit(AdEvent{interstitialFill_ ? AdEventType::Loaded : AdEventType::Failed, AdKind::Interstitial});
    }

    void dropBanner() {
        bannerLoaded_ = false;
        bannerAt_.reset();
    }

    std::shared_ptr<AdScreen> screen_;
    bool bannerFill_;
    bool interstitialFill_;
    bool started_ = false;

    bool bannerSetUp_ = false;
    bool bannerLoaded_ = false;
    std::optional<Point> bannerAt_;
    double measuredHeight_ = 0;
    PendingAnswer bannerAnswer_;

    bool interstitialSetUp_ = false;
    bool interstitialLoaded_ = false;
    PendingAnswer interstitialAnswer_;
};

// ---------------------------------------------------------------------------------------------------
// The video SDK.

class SimulatedAdNetwork::Video : public VideoAdSdk {
public:
    Video(std::shared_ptr<AdScreen> screen, bool fill) : screen_(std::move(screen)), fill_(fill) {}

    ~Video() override {
        for (const auto& [zone, task] : pending_) screen_->loop.cancel(task);
    }

    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    bool supported() const override { return true; }

    void setAppOptions(const VideoAppOptions& /*options*/) override {}

    void configure(const VideoAppOptions& /*options*/, const std::string& /*appId*/,
                   const std::vector<std::string>& zoneIds) override {
        configured_ = true;
        zones_.insert(zoneIds.begin(), zoneIds.end());
    }

    void requestInterstitial(const std::string& zoneId) override {
        if (!configured_) return;
        auto it = pending_.find(zoneId);
        if (it != pending_.end()) {
            screen_->loop.cancel(it->second);
            pending_.erase(it);
        }
        pending_[zoneId] = screen_->loop.after(kAnswerDelayMs, [this, zoneId] { answer(zoneId); });
    }

    // Only an interstitial this SDK filled, not shown yet, and only while no other ad is on screen.
    void show(const VideoInterstitial& interstitial) override {
        if (screen_->onScreen != AdOnScreen::None) return;
        const auto it = unused_.find(interstitial.id);
        if (it == unused_.end() || it->second != interstitial.zoneId) return;
        unused_.erase(it);
        shown_ = interstitial;
        screen_->onScreen = AdOnScreen::Video;
        VideoEvent opened;
        opened.type = VideoEventType::Opened;
        opened.interstitial = interstitial;
        events.emit(opened);
        screen_->app.deactivate();
    }

    // --- for the network
    void setFill(bool fill) { fill_ = fill; }

    void closeVideo() {
        screen_->onScreen = AdOnScreen::None;
        screen_->app.activate();
        VideoEvent closed;
        closed.type = VideoEventType::Closed;
        closed.interstitial = shown_;
        events.emit(closed);
    }

private:
    void answer(const std::string& zoneId) {
        pending_.erase(zoneId);
        VideoEvent event;
        // A zone the SDK was not configured with has no ads to give.
        if (fill_ && zones_.count(zoneId) != 0) {
            const VideoInterstitial filled{++lastId_, zoneId};
            unused_.emplace(filled.id, zoneId);
            event.type = VideoEventType::Filled;
            event.interstitial = filled;
        } else {
            event.type = VideoEventType::NotFilled;
            event.zoneId = zoneId;
        }
        events.emit(event);
    }

    std::shared_ptr<AdScreen> screen_;
    bool fill_;
    bool configured_ = false;
    std::set<std::string> zones_;
    std::map<std::string, EventLoop::TaskId> pending_;  // by zone
    std::map<int, std::string> unused_;                 // filled interstitials not shown yet: id -> zone
    VideoInterstitial shown_;
    int lastId_ = 0;
};

// ---------------------------------------------------------------------------------------------------
// The network: both SDKs and what they put on screen.

SimulatedAdNetwork::SimulatedAdNetwork(EventLoop& loop, AppLifecycle& app, bool fill) {
    auto screen = std::make_shared<AdScreen>(loop, app);
    banner_ = std::make_unique<Banner>(screen, fill);
    video_ = std::make_unique<Video>(screen, fill);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

BannerInterstitialSdk& SimulatedAdNetwork::bannerSdk() { return *banner_; }

VideoAdSdk& SimulatedAdNetwork::videoSdk() { return *video_; }

void SimulatedAdNetwork::setFill(AdChannel channel, bool fill) {
    switch (channel) {
        case AdChannel::Banner: banner_->setBannerFill(fill); break;
        case AdChannel::Interstitial: banner_->setInterstitialFill(fill); break;
        case AdChannel::Video: video_->setFill(fill); break;
    }
}

AdOnScreen SimulatedAdNetwork::onScreen() const { return banner_->onScreen(); }

bool SimulatedAdNetwork::bannerShown() const { return banner_->bannerStrip().has_value(); }

bool SimulatedAdNetwork::closeAd() {
    closePressed_ = false;
    switch (onScreen()) {
        case AdOnScreen::None: return false;
        case AdOnScreen::Interstitial: banner_->closeInterstitial(); return true;
        case AdOnScreen::Video: video_->closeVideo(); return true;
    }
    return false;
}

Rect SimulatedAdNetwork::closeButton() { return {Stage::kWidth - 70, 10, 60, 60}; }

void SimulatedAdNetwork::paint(Canvas& canvas) const {
    if (const auto strip = banner_->bannerStrip()) paintBanner(canvas, *strip);
    switch (onScreen()) {
        case AdOnScreen::None: break;
        case AdOnScreen::Interstitial: paintFullScreenAd(canvas, "Advertisement"); break;
        case AdOnScreen::Video: paintFullScreenAd(canvas, "Video"); break;
    }
}

void SimulatedAdNetwork::pointerDown(Point p) {
    closePressed_ = onScreen() != AdOnScreen::None && closeButton().contains(p);
}

void SimulatedAdNetwork::pointerUp(Point p) {
    const bool close = closePressed_ && closeButton().contains(p);
    closePressed_ = false;
    if (close) closeAd();
}

}  // namespace latchkey::platform
