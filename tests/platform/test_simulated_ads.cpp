// The simulated ad SDKs on the real virtual clock: answers 200 ms after each request, fill settings,
// retries, the focus an ad on screen takes and gives back, disposing, the banner strip, the video
// events, and closing an ad through its close button.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/simulated_ads.h"

namespace latchkey::platform {
namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// one is added. The last return is reached just for a value outside the enumeration.
std::string name(AdEventType type) {
    switch (type) {
        case AdEventType::Closed: return "Closed";
        case AdEventType::Failed: return "Failed";
        case AdEventType::LeftApp: return "LeftApp";
        case AdEventType::Loaded: return "Loaded";
        case AdEventType::Opened: return "Opened";
    }
    return "?";
}

// An overload for the video events, whose types share several names with the banner ones; the
// callers add a "video " prefix to keep them apart in the log.
std::string name(VideoEventType type) {
    switch (type) {
        case VideoEventType::Closed: return "Closed";
        case VideoEventType::Filled: return "Filled";
        case VideoEventType::NotFilled: return "NotFilled";
        case VideoEventType::Clicked: return "Clicked";
        case VideoEventType::Opened: return "Opened";
        case VideoEventType::Expiring: return "Expiring";
        case VideoEventType::InAppPurchase: return "InAppPurchase";
        case VideoEventType::LeftApp: return "LeftApp";
    }
    return "?";
}

// The separator goes in front of a part once there is text before it, so {"a", "b"} gives "a, b"
// and an empty list gives an empty string.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

// Draws nothing; keeps what it was asked to draw.
class RecordingCanvas : public Canvas {
public:
    // The transform is dropped, so the tests compare boxes exactly as they were passed to the
    // canvas.
    void drawShape(const ShapeDef& shape, const Affine&, double) override { shapes.push_back(shape); }
    void drawText(const TextDef&, const std::string& text, const Affine&, double) override { texts.push_back(text); }
    void drawGlow(const Rect&, const Glow&, double) override {}
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}

    // The whole text has to match; a title that merely contains the word doesn't count.
    bool drewText(const std::string& text) const {
        for (const auto& t : texts)
            if (t == text) return true;
        return false;
    }
    // Filled rectangles of other kinds, such as rounded ones, don't count. The coordinates are
    // compared exactly, which works because the tests expect values built from the same constants.
    bool drewRect(const Rect& r) const {
        for (const auto& s : shapes)
            if (s.kind == ShapeKind::Rect && s.box.x == r.x && s.box.y == r.y && s.box.w == r.w && s.box.h == r.h)
                return true;
        return false;
    }
    std::vector<ShapeDef> shapes;
    std::vector<std::string> texts;
};

class SimulatedAds : public ::testing::Test {
protected:
    // Focus changes and ad events go into one log, so the tests can check their order relative to
    // each other, as in "Opened interstitial, deactivated".
    SimulatedAds() {
        app.activated.connect([this] { log.push_back("activated"); });
        app.deactivated.connect([this] { log.push_back("deactivated"); });
        sdk().events.connect([this](const AdEvent& e) {
            log.push_back(name(e.type) + (e.kind == AdKind::Banner ? " banner" : " interstitial"));
            // Times are taken for banner, interstitial and video events but not for focus changes,
            // so eventTimes can be shorter than the log.
            eventTimes.push_back(loop.now());
        });
        sdk().bannerSizeReceived.connect([this](double h) { sizes.push_back(h); });
        video().events.connect([this](const VideoEvent& e) {
            log.push_back("video " + name(e.type));
            // The whole event is kept beside its log line, so tests can look at its zone and
            // interstitial afterwards.
            videoEvents.push_back(e);
            eventTimes.push_back(loop.now());
        });
    }

    BannerInterstitialSdk& sdk() { return ads.bannerSdk(); }
    VideoAdSdk& video() { return ads.videoSdk(); }

    // Both calls are needed before a request gets an answer, as
    // NothingIsAnsweredBeforeStartOrSetUp shows.
    void startInterstitial() {
        sdk().start("app");
        sdk().setUpInterstitial("unit");
    }
    // Leaves a loaded ad and an empty log, so a test sees just what happens from the show onwards.
    // eventTimes isn't cleared.
    void loadInterstitial() {
        startInterstitial();
        sdk().requestInterstitial();
        loop.advanceBy(SimulatedAdNetwork::kAnswerDelayMs);
        // An ASSERT in a helper returns from the helper and not from the test, so a test that
        // fails here still runs on.
        ASSERT_TRUE(sdk().interstitialLoaded()) << "expected an interstitial loaded, log: " << join(log);
        log.clear();
    }
    // zone1 is the one zone configured, so a request for another zone can be used to test an
    // unknown one.
    void startVideo() { video().configure(VideoAppOptions{true, "0"}, "videoApp", {"zone1"}); }
    VideoInterstitial fillVideo() {
        startVideo();
        video().requestInterstitial("zone1");
        loop.advanceBy(SimulatedAdNetwork::kAnswerDelayMs);
        // This is an EXPECT because ASSERT can't be used in a function that returns a value.
        // Without a fill the caller gets a default VideoInterstitial.
        EXPECT_FALSE(videoEvents.empty()) << "expected a video answer";
        VideoInterstitial vi;
        if (!videoEvents.empty() && videoEvents.back().interstitial) vi = *videoEvents.back().interstitial;
        // Both lists are cleared, so after showing the result the opening is videoEvents[0] and
        // the close is videoEvents[1].
        log.clear();
        videoEvents.clear();
        return vi;
    }

    // A virtual clock: time passes when a test advances it, so delays are exact and the tests
    // don't wait. The app starts active, so the first ad shown causes a real loss of focus.
    EventLoop loop;
    AppLifecycle app{true};
    // Declared after the loop and the app it uses, so it goes first.
    SimulatedAdNetwork ads{loop, app, true};
    std::vector<std::string> log;
    std::vector<TimeMs> eventTimes;
    std::vector<double> sizes;
    std::vector<VideoEvent> videoEvents;
};

TEST_F(SimulatedAds, ARequestIsAnsweredAfterExactly200Ms) {
    loop.advanceBy(1234);  // any moment, not only the start
    startInterstitial();
    sdk().requestInterstitial();
    // Stopping at 199 ms and then adding 1 checks both sides of the delay: an answer that came
    // early would already be in the log. The request was made at 1234, so the answer is due at
    // 1234 + 200 = 1434.
    loop.advanceBy(199);
    EXPECT_TRUE(log.empty()) << "expected no answer after 199 ms, got: " << join(log);
    EXPECT_FALSE(sdk().interstitialLoaded());
    loop.advanceBy(1);
    EXPECT_EQ(join(log), "Loaded interstitial");
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{1434}));
}

// The label also becomes the test's name, so it has to consist of letters, digits and underscores
// and be unique in the list.
struct FillCase {
    const char* label;
    AdChannel channel;
    bool fill;
    const char* answer;
};

class AdFill : public ::testing::TestWithParam<FillCase> {};

// The loop, app and network are built here and not taken from the SimulatedAds fixture, because
// the network's default fill depends on the parameter.
TEST_P(AdFill, TheAnswerFollowsTheFillSetting) {
    const FillCase& c = GetParam();
    EventLoop loop;
    AppLifecycle app(true);
    // Built with the opposite default, so that only setFill can give the expected answer.
    SimulatedAdNetwork ads(loop, app, !c.fill);
    ads.setFill(c.channel, c.fill);
    std::vector<std::string> answers;
    ads.bannerSdk().events.connect([&](const AdEvent& e) {
        answers.push_back(name(e.type) + (e.kind == AdKind::Banner ? " banner" : " interstitial"));
    });
    ads.videoSdk().events.connect([&](const VideoEvent& e) { answers.push_back("video " + name(e.type)); });
    // Both SDKs are started for every case but just one request is made, so an answer from a wrong
    // channel would show up as a mismatch.
    ads.bannerSdk().start("app");
    ads.videoSdk().configure({}, "videoApp", {"zone1"});
    switch (c.channel) {
        case AdChannel::Banner:
            ads.bannerSdk().setUpBanner("b");
            ads.bannerSdk().requestBanner();
            break;
        case AdChannel::Interstitial:
            ads.bannerSdk().setUpInterstitial("i");
            ads.bannerSdk().requestInterstitial();
            break;
        case AdChannel::Video: ads.videoSdk().requestInterstitial("zone1"); break;
    }
    loop.advanceBy(SimulatedAdNetwork::kAnswerDelayMs);
    EXPECT_EQ(join(answers), c.answer) << c.label;
    // The loaded flag has to agree with the event: set after a fill, and still clear after a
    // failure.
    if (c.channel == AdChannel::Interstitial) {
        EXPECT_EQ(ads.bannerSdk().interstitialLoaded(), c.fill);
    }
}

// Two cases for each of the three channels, one with a fill and one without.
INSTANTIATE_TEST_SUITE_P(
    Channels, AdFill,
    ::testing::Values(FillCase{"banner_fill", AdChannel::Banner, true, "Loaded banner"},
                      FillCase{"banner_nofill", AdChannel::Banner, false, "Failed banner"},
                      FillCase{"interstitial_fill", AdChannel::Interstitial, true, "Loaded interstitial"},
                      FillCase{"interstitial_nofill", AdChannel::Interstitial, false, "Failed interstitial"},
                      FillCase{"video_fill", AdChannel::Video, true, "video Filled"},
                      FillCase{"video_nofill", AdChannel::Video, false, "video NotFilled"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(SimulatedAds, TheFillSettingIsReadWhenTheAnswerComes) {
    startInterstitial();
    sdk().requestInterstitial();
    loop.advanceBy(100);
    // The request was made while fills were on. Changing the setting halfway, at 100 ms, has to
    // turn the answer at 200 ms into a failure.
    ads.setFill(AdChannel::Interstitial, false);
    loop.advanceBy(100);
    EXPECT_EQ(join(log), "Failed interstitial");
}

TEST_F(SimulatedAds, AFailureRetriedAtOnceStillWaits200MsPerTry) {
    ads.setFill(AdChannel::Interstitial, false);
    startInterstitial();
    // The new request is made from inside the failure's own event. Its delay has to count from
    // that moment, or the retries would all run at the same time without the clock moving on.
    sdk().events.connect([this](const AdEvent& e) {
        if (e.type == AdEventType::Failed) {
            sdk().setUpInterstitial("unit");
            sdk().requestInterstitial();
        }
    });
    sdk().requestInterstitial();
    // The last answer falls exactly on the end of the advance, and it counts: 1000 / 200 = 5
    // tries.
    loop.advanceBy(1000);
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{200, 400, 600, 800, 1000}));
}

TEST_F(SimulatedAds, ABannerFailureRenewedAtOnceStillWaits200MsPerTry) {
    ads.setFill(AdChannel::Banner, false);
    sdk().start("app");
    sdk().setUpBanner("b");
    // The game's own answer to a banner failure: dispose, set up again, request again.
    sdk().events.connect([this](const AdEvent& e) {
        if (e.type == AdEventType::Failed && e.kind == AdKind::Banner) {
            sdk().disposeBanner();
            sdk().setUpBanner("b");
            sdk().requestBanner();
        }
    });
    sdk().requestBanner();
    loop.advanceBy(600);
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{200, 400, 600}));
}

TEST_F(SimulatedAds, AVideoNotFilledRequestedAgainAtOnceStillWaits200MsPerTry) {
    ads.setFill(AdChannel::Video, false);
    startVideo();
    video().events.connect([this](const VideoEvent& e) {
        // Reading zoneId without a check relies on a NotFilled event carrying its zone, which
        // VideoNotFilledCarriesTheZone tests.
        if (e.type == VideoEventType::NotFilled) video().requestInterstitial(*e.zoneId);
    });
    video().requestInterstitial("zone1");
    loop.advanceBy(600);
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{200, 400, 600}));
}

TEST_F(SimulatedAds, ARequestWhileOneIsPendingIsAnsweredOnce200MsAfterTheLatest) {
    startInterstitial();
    sdk().requestInterstitial();
    loop.advanceBy(150);
    // The second request replaces the first one's deadline of 200 with 150 + 200 = 350. The clock
    // goes on to 450, so a separate answer to the first request would be seen as well.
    sdk().requestInterstitial();
    loop.advanceBy(300);
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{350}));
}

TEST_F(SimulatedAds, NothingIsAnsweredBeforeStartOrSetUp) {
    // The first part makes requests before start, the second makes them after start but with
    // nothing set up. Starting must not bring the earlier requests back to life.
    sdk().setUpInterstitial("unit");
    sdk().requestInterstitial();  // not started
    sdk().setUpBanner("b");
    sdk().requestBanner();  // not started
    video().requestInterstitial("zone1");  // not configured
    sdk().showInterstitial();
    sdk().disposeBanner();
    sdk().disposeInterstitial();
    loop.advanceBy(1000);
    sdk().start("app");
    sdk().requestInterstitial();  // disposed, not set up again
    sdk().requestBanner();
    loop.advanceBy(1000);
    // The log also holds focus changes, so an empty one shows that the show call didn't take the
    // focus either.
    EXPECT_TRUE(log.empty()) << "expected nothing, got: " << join(log);
    EXPECT_EQ(ads.onScreen(), AdOnScreen::None);
}

TEST_F(SimulatedAds, RepeatedCallsAreSafe) {
    // Calls made twice in a row must have the effect of one: a single Loaded from two requests,
    // and a single Opened and deactivated from two shows.
    sdk().start("app");
    sdk().start("app");
    sdk().setUpInterstitial("unit");
    sdk().setUpInterstitial("unit");
    sdk().disposeInterstitial();
    sdk().disposeInterstitial();
    sdk().setUpInterstitial("unit");
    sdk().requestInterstitial();
    sdk().requestInterstitial();
    loop.advanceBy(200);
    EXPECT_EQ(join(log), "Loaded interstitial");
    sdk().showInterstitial();
    sdk().showInterstitial();
    EXPECT_EQ(join(log), "Loaded interstitial, Opened interstitial, deactivated");
    // closeAd() reports whether there was an ad to close, so the first call gives true and the
    // second false.
    EXPECT_TRUE(ads.closeAd());
    EXPECT_FALSE(ads.closeAd()) << "nothing left on screen to close";
}

TEST_F(SimulatedAds, ShowingTakesTheFocusAndClosingGivesItBack) {
    loadInterstitial();
    sdk().showInterstitial();
    // The order is fixed: an ad announces its opening before the app loses the focus, and on
    // closing the app gets the focus back before the Closed event.
    EXPECT_EQ(join(log), "Opened interstitial, deactivated");
    EXPECT_FALSE(app.active());
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Interstitial);
    EXPECT_FALSE(sdk().interstitialLoaded()) << "the shown ad is used up";
    log.clear();
    EXPECT_TRUE(ads.closeAd());
    EXPECT_EQ(join(log), "activated, Closed interstitial");
    EXPECT_TRUE(app.active());
    EXPECT_EQ(ads.onScreen(), AdOnScreen::None);
    log.clear();
    // Showing an ad uses it up, so another show needs a new request, and this call must change
    // neither the log nor the focus.
    sdk().showInterstitial();
    EXPECT_TRUE(log.empty()) << "a used ad does not show again, got: " << join(log);
}

TEST_F(SimulatedAds, DisposingOnTheFocusLossLeavesTheShownAdOnScreen) {
    loadInterstitial();
    // This handler runs inside showInterstitial(), when the ad is already open. Disposing then
    // must affect the ad slot but not the ad on screen, which still has to close with its usual
    // two events.
    app.deactivated.connect([this] { sdk().disposeInterstitial(); });
    sdk().showInterstitial();
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Interstitial);
    EXPECT_TRUE(ads.closeAd());
    EXPECT_EQ(join(log), "Opened interstitial, deactivated, activated, Closed interstitial");
}

TEST_F(SimulatedAds, ShowWithoutALoadedAdDoesNothing) {
    // Show is tried in three states: nothing requested, an answer pending at 100 ms, and a failed
    // answer at 200 ms. The single log line shows that none of them opened an ad.
    startInterstitial();
    sdk().showInterstitial();
    sdk().requestInterstitial();
    loop.advanceBy(100);
    sdk().showInterstitial();  // still loading
    ads.setFill(AdChannel::Interstitial, false);
    loop.advanceBy(100);
    sdk().showInterstitial();  // failed
    EXPECT_EQ(join(log), "Failed interstitial");
    EXPECT_TRUE(app.active());
    EXPECT_EQ(ads.onScreen(), AdOnScreen::None);
}

TEST_F(SimulatedAds, DisposeCancelsAPendingAnswer) {
    startInterstitial();
    sdk().setUpBanner("b");
    sdk().requestInterstitial();
    sdk().requestBanner();
    // One millisecond before the answers are due, so a dispose that didn't cancel them would show
    // up at once in the next advance.
    loop.advanceBy(199);
    sdk().disposeInterstitial();
    sdk().disposeBanner();
    loop.advanceBy(1000);
    EXPECT_TRUE(log.empty()) << "expected no answers, got: " << join(log);
    EXPECT_FALSE(sdk().interstitialLoaded());
}

TEST_F(SimulatedAds, DisposeDropsALoadedInterstitial) {
    // Here the ad is already loaded, so there's no pending answer to cancel; dispose has to clear
    // the loaded ad itself.
    loadInterstitial();
    sdk().disposeInterstitial();
    EXPECT_FALSE(sdk().interstitialLoaded());
    sdk().showInterstitial();
    EXPECT_EQ(ads.onScreen(), AdOnScreen::None);
}

TEST(SimulatedAdsLifetime, DestroyingTheNetworkCancelsItsPendingAnswers) {
    EventLoop loop;
    AppLifecycle app(true);
    {
        // The inner block ends the network's life with three answers pending, while the loop and
        // the app live on.
        SimulatedAdNetwork ads(loop, app, true);
        ads.bannerSdk().start("app");
        ads.bannerSdk().setUpBanner("b");
        ads.bannerSdk().setUpInterstitial("i");
        ads.bannerSdk().requestBanner();
        ads.bannerSdk().requestInterstitial();
        ads.videoSdk().configure({}, "v", {"zone1"});
        ads.videoSdk().requestInterstitial("zone1");
    }
    // Read before the clock moves, at time 0, when the cancelled answers would have been due at
    // exactly 200. An earliest entry below that belongs to something else.
    const auto due = loop.nextDue();
    loop.advanceBy(1000);  // would touch the destroyed network if anything were left
    ASSERT_TRUE(due.has_value());
    EXPECT_LT(*due, SimulatedAdNetwork::kAnswerDelayMs) << "only frame ticks are left on the clock";
}

TEST_F(SimulatedAds, TheBannerShowsOnlyOnceLoadedAndPlaced) {
    // The top edge that puts the strip flush with the bottom of the stage.
    const double bottom = Stage::kHeight - SimulatedAdNetwork::kBannerHeight;
    EXPECT_EQ(sdk().bannerHeight(), 0) << "not measured before the first answer";
    sdk().start("app");
    sdk().setUpBanner("b");
    // A placement made before loading isn't remembered, which is why the banner is still hidden
    // after the answer and has to be placed again below.
    sdk().placeBanner(0, bottom);  // before any load: ignored
    sdk().requestBanner();
    loop.advanceBy(200);
    EXPECT_EQ(join(log), "Loaded banner");
    // The size is announced once, with the answer, and bannerHeight() agrees with it from then on.
    EXPECT_EQ(sizes, (std::vector<double>{SimulatedAdNetwork::kBannerHeight}));
    EXPECT_EQ(sdk().bannerHeight(), SimulatedAdNetwork::kBannerHeight);
    EXPECT_FALSE(ads.bannerShown()) << "loaded but not placed";
    sdk().placeBanner(0, bottom);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_FALSE(ads.takesPointer()) << "the banner leaves the pointer to the stage";

    RecordingCanvas canvas;
    ads.paint(canvas);
    EXPECT_TRUE(canvas.drewRect({0, bottom, Stage::kWidth, SimulatedAdNetwork::kBannerHeight}))
        << "expected a full-width strip at the bottom";
    EXPECT_TRUE(canvas.drewText("Ad"));

    // A top edge at the stage's full height leaves no part of the strip visible, so it counts as
    // not shown although it's still loaded.
    sdk().placeBanner(0, Stage::kHeight);  // below the stage
    EXPECT_FALSE(ads.bannerShown());
    sdk().placeBanner(0, bottom);
    sdk().disposeBanner();
    EXPECT_FALSE(ads.bannerShown()) << "a disposed banner is gone";
    // A new canvas, since the first one still holds the strip drawn earlier.
    RecordingCanvas after;
    ads.paint(after);
    EXPECT_TRUE(after.shapes.empty() && after.texts.empty()) << "nothing is drawn with no ad";
}

TEST_F(SimulatedAds, TheSizeIsKnownWhenTheLoadedNoticeArrives) {
    // An optional tells a Loaded event that never came apart from one that came while the height
    // was still 0.
    std::optional<double> heightAtLoad;
    sdk().events.connect([&](const AdEvent& e) {
        if (e.type == AdEventType::Loaded) heightAtLoad = sdk().bannerHeight();
    });
    sdk().start("app");
    sdk().setUpBanner("b");
    sdk().requestBanner();
    loop.advanceBy(200);
    ASSERT_TRUE(heightAtLoad.has_value());
    EXPECT_EQ(*heightAtLoad, SimulatedAdNetwork::kBannerHeight);
}

TEST_F(SimulatedAds, AFailedBannerHides) {
    sdk().start("app");
    sdk().setUpBanner("b");
    sdk().requestBanner();
    loop.advanceBy(200);
    sdk().placeBanner(0, 430);
    ASSERT_TRUE(ads.bannerShown());
    // The banner is up when the next request is made, and the failed answer has to take it down
    // rather than leave the old ad in place.
    ads.setFill(AdChannel::Banner, false);
    sdk().requestBanner();
    loop.advanceBy(200);
    EXPECT_FALSE(ads.bannerShown());
}

TEST_F(SimulatedAds, VideoFilledCarriesAFreshInterstitialOfItsZone) {
    EXPECT_TRUE(video().supported());
    startVideo();
    video().requestInterstitial("zone1");
    loop.advanceBy(200);
    // The second request comes after the first answer, so it isn't merged with it, and the ids
    // have to differ for the game to tell the two fills apart.
    video().requestInterstitial("zone1");
    loop.advanceBy(200);
    ASSERT_EQ(videoEvents.size(), 2u) << join(log);
    for (const auto& e : videoEvents) {
        EXPECT_EQ(e.type, VideoEventType::Filled);
        ASSERT_TRUE(e.interstitial.has_value());
        EXPECT_EQ(e.interstitial->zoneId, "zone1");
    }
    EXPECT_NE(videoEvents[0].interstitial->id, videoEvents[1].interstitial->id) << "each fill is a new interstitial";
    EXPECT_EQ(eventTimes, (std::vector<TimeMs>{200, 400}));
}

TEST_F(SimulatedAds, VideoNotFilledCarriesTheZone) {
    ads.setFill(AdChannel::Video, false);
    startVideo();
    // Requests for two zones are both answered, in the order they were made, unlike a repeated
    // interstitial request, which replaces the pending one.
    video().requestInterstitial("zone1");
    video().requestInterstitial("other");  // a zone it was not configured with never fills
    ads.setFill(AdChannel::Video, true);
    ads.setFill(AdChannel::Video, false);
    loop.advanceBy(200);
    ASSERT_EQ(videoEvents.size(), 2u) << join(log);
    EXPECT_EQ(videoEvents[0].type, VideoEventType::NotFilled);
    EXPECT_FALSE(videoEvents[0].interstitial.has_value());
    EXPECT_EQ(videoEvents[0].zoneId, std::optional<std::string>("zone1"));
    EXPECT_EQ(videoEvents[1].zoneId, std::optional<std::string>("other"));
}

TEST_F(SimulatedAds, AVideoShownTakesTheFocusAndItsCloseCarriesIt) {
    const VideoInterstitial vi = fillVideo();
    // Stops the test if fillVideo() found no fill, before a default interstitial is shown.
    ASSERT_GT(vi.id, 0);
    video().show(vi);
    EXPECT_EQ(join(log), "video Opened, deactivated");
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Video);
    EXPECT_FALSE(app.active());
    log.clear();
    EXPECT_TRUE(ads.closeAd());
    EXPECT_EQ(join(log), "activated, video Closed");
    // The two events are the opening and the close, since fillVideo() cleared the answer. The
    // close has to name the same interstitial that was shown.
    ASSERT_EQ(videoEvents.size(), 2u);
    ASSERT_TRUE(videoEvents[1].interstitial.has_value());
    EXPECT_EQ(videoEvents[1].interstitial->id, vi.id);
    EXPECT_EQ(videoEvents[1].interstitial->zoneId, "zone1");
    log.clear();
    video().show(vi);
    EXPECT_TRUE(log.empty()) << "a shown video does not show again, got: " << join(log);
}

TEST_F(SimulatedAds, AVideoNeverFilledDoesNotShow) {
    startVideo();
    // The id is made up here and belongs to no fill, so the zone being configured isn't enough to
    // show it.
    video().show(VideoInterstitial{7, "zone1"});
    EXPECT_EQ(ads.onScreen(), AdOnScreen::None);
    EXPECT_TRUE(log.empty()) << join(log);
}

TEST_F(SimulatedAds, OnlyOneAdIsOnScreenAtATime) {
    // The video is filled first and the interstitial loaded after it, so both are ready when the
    // video goes up.
    const VideoInterstitial vi = fillVideo();
    loadInterstitial();
    video().show(vi);
    log.clear();
    sdk().showInterstitial();
    EXPECT_TRUE(log.empty()) << "expected nothing while the video is up, got: " << join(log);
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Video);
    EXPECT_TRUE(sdk().interstitialLoaded()) << "the refused interstitial is kept for later";
    ads.closeAd();
    // Works without a new request, which shows that the refused show didn't use up the loaded ad.
    sdk().showInterstitial();
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Interstitial);
    log.clear();
    // Requests are still answered while an ad is on screen; it's just the show that is refused.
    const VideoInterstitial second = fillVideo();
    video().show(second);
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Interstitial);
    EXPECT_TRUE(log.empty()) << join(log);
}

TEST_F(SimulatedAds, TheOverlayIsPaintedWithItsTitleAndCloseButton) {
    struct Case {
        const char* title;
        AdOnScreen shown;
    };
    // Both ads run through the same network one after the other, so each round has to close its ad
    // before the next can open.
    for (const Case c : {Case{"Advertisement", AdOnScreen::Interstitial}, Case{"Video", AdOnScreen::Video}}) {
        if (c.shown == AdOnScreen::Interstitial) {
            loadInterstitial();
            sdk().showInterstitial();
        } else {
            video().show(fillVideo());
        }
        ASSERT_EQ(ads.onScreen(), c.shown) << c.title;
        RecordingCanvas canvas;
        ads.paint(canvas);
        EXPECT_TRUE(canvas.drewRect({0, 0, Stage::kWidth, Stage::kHeight}))
            << c.title << ": expected a full-screen cover";
        EXPECT_TRUE(canvas.drewText(c.title)) << "expected the title " << c.title;
        const Rect button = SimulatedAdNetwork::closeButton();
        bool drewButton = false;
        // The button is recognised by its left edge and width, whatever kind of shape it is. The
        // full-screen cover starts at x 0 and so can't be mistaken for it.
        for (const auto& s : canvas.shapes) drewButton = drewButton || (s.box.x == button.x && s.box.w == button.w);
        EXPECT_TRUE(drewButton) << c.title << ": expected the close button drawn at its place";
        ads.closeAd();
    }
}

// Limits are used instead of exact numbers, so the button can be adjusted a little while it stays
// big enough to hit and inside the stage's right edge.
TEST(SimulatedAdsCloseButton, SitsTopRightAndIsAboutAThumbWide) {
    const Rect button = SimulatedAdNetwork::closeButton();
    EXPECT_GE(button.w, 50);
    EXPECT_LE(button.w, 70);
    EXPECT_GE(button.h, 50);
    EXPECT_LE(button.h, 70);
    EXPECT_LE(button.right(), Stage::kWidth);
    EXPECT_GE(button.x, Stage::kWidth - 100) << "expected at the right edge, got x " << button.x;
    EXPECT_LE(button.y, 20);
}

// The four combinations of down and up on or off the button are covered, and just one of them
// closes the ad.
struct PointerCase {
    const char* label;
    bool downInside;
    bool upInside;
    bool closes;
};

// Combines the fixture's clock, app and logs with a parameter, so the cases can use
// loadInterstitial() as the other tests do.
class OverlayPointer : public SimulatedAds, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(OverlayPointer, ADownAndUpBothOnTheCloseButtonCloseTheAd) {
    const PointerCase& c = GetParam();
    loadInterstitial();
    sdk().showInterstitial();
    ASSERT_TRUE(ads.takesPointer()) << "an ad on screen takes the pointer";
    const Point inside = SimulatedAdNetwork::closeButton().centre();
    // A point far from the button in the top right corner.
    const Point outside{400, 240};
    ads.pointerDown(c.downInside ? inside : outside);
    ads.pointerUp(c.upInside ? inside : outside);
    EXPECT_EQ(ads.onScreen() == AdOnScreen::None, c.closes) << c.label;
    EXPECT_EQ(app.active(), c.closes) << c.label << ": the focus comes back only with the close";
    // After a press that didn't close it, the ad still has to take the pointer, or the next press
    // would reach the stage underneath.
    EXPECT_EQ(ads.takesPointer(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(Presses, OverlayPointer,
                         ::testing::Values(PointerCase{"down_and_up_on_button", true, true, true},
                                           PointerCase{"down_on_button_up_elsewhere", true, false, false},
                                           PointerCase{"down_elsewhere_up_on_button", false, true, false},
                                           PointerCase{"down_and_up_elsewhere", false, false, false}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(SimulatedAds, APressOnTheButtonPlaceWithNoAdDoesNotCloseTheNextOne) {
    const Point inside = SimulatedAdNetwork::closeButton().centre();
    // If this down were remembered, the up below would complete a press on the button and close an
    // ad that wasn't there when the press began.
    ads.pointerDown(inside);  // nothing shown: not the overlay's press
    loadInterstitial();
    sdk().showInterstitial();
    ads.pointerUp(inside);
    EXPECT_EQ(ads.onScreen(), AdOnScreen::Interstitial);
}

}  // namespace
}  // namespace latchkey::platform
