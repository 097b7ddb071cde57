// The phone's services: focus notices and their order, hardware keys and leaving the app, the
// simulated and the system network interfaces, which links the desktop opener accepts and which it
// tells as unopened, and the tones the desktop sound player makes.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/host/sdl_sound.h"
#include "platform/host/system_network.h"
#include "platform/host/system_url_opener.h"

namespace latchkey::platform {
namespace {

// Drives the phone-facing services one at a time through their public calls and checks what they
// report. Where notices matter, a test connects its handlers first and then makes the change,
// because the order of the notices and the state seen inside a handler are part of what is
// checked. The link openers are judged by what they record and by what they hand back as unopened,
// with a small script on the PATH playing the desktop's opener. The tone tests read the generated
// samples directly and need no sound device.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : " ") + part;
    return out;
}

// Every notice of the app, in the order it came.
struct NoticeLog {
    // The handlers capture this, so the log must stay at its address and be alive whenever the app
    // sends a notice.
    explicit NoticeLog(AppLifecycle& app) {
        app.activated.connect([this] { notices.push_back("activated"); });
        app.stageActivated.connect([this] { notices.push_back("stageActivated"); });
        app.deactivated.connect([this] { notices.push_back("deactivated"); });
    }
    std::vector<std::string> notices;
};

TEST(AppLifecycle, StartsActiveAndNotExited) {
    AppLifecycle app(true);
    EXPECT_TRUE(app.active());
    EXPECT_FALSE(app.exited());
    EXPECT_TRUE(app.runningOnAndroid());
    EXPECT_FALSE(AppLifecycle(false).runningOnAndroid());
}

TEST(AppLifecycle, ActivationSendsTheAppNoticeThenTheStageNotice) {
    AppLifecycle app(true);
    NoticeLog log(app);
    app.deactivate();
    EXPECT_FALSE(app.active());
    app.activate();
    EXPECT_TRUE(app.active());
    // Comparing one joined string checks the order as well as the set of notices, and an extra
    // notice fails too.
    EXPECT_EQ(join(log.notices), "deactivated activated stageActivated");
}

TEST(AppLifecycle, RepeatedActivationOrDeactivationStillSendsTheNotice) {
    AppLifecycle app(true);
    NoticeLog log(app);
    app.activate();  // already active
    app.deactivate();
    app.deactivate();  // already inactive
    // Notices follow the calls, not the changes of state: one activate() gives two and each
    // deactivate() gives one, four in all, although only the first deactivate() changed anything.
    EXPECT_EQ(join(log.notices), "activated stageActivated deactivated deactivated");
    EXPECT_FALSE(app.active());
}

TEST(AppLifecycle, TheActiveStateIsSetBeforeTheNoticeGoesOut) {
    AppLifecycle app(true);
    std::vector<bool> seen;
    app.deactivated.connect([&] { seen.push_back(app.active()); });
    app.activated.connect([&] { seen.push_back(app.active()); });
    app.deactivate();
    app.activate();
    // Each handler reads the flag while its notice is going out. Were the flag set after the
    // notice, this would read {true, false}.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

struct KeyCase {
    const char* name;
    Key key;
    bool cancelled;
    bool exits;
};

class KeyPresses : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPresses, OnlyABackKeyNobodyCancelledLeavesTheApp) {
    const KeyCase& c = GetParam();
    AppLifecycle app(true);
    std::vector<Key> received;
    // The press is passed by reference, so a cancel made here reaches the decision about leaving
    // the app, which therefore has to come after the handlers have run.
    app.keyPressed.connect([&](KeyPress& press) {
        received.push_back(press.key);
        EXPECT_FALSE(press.defaultPrevented) << "a fresh key press arrives not cancelled";
        if (c.cancelled) press.preventDefault();
    });
    app.pressKey(c.key);
    // Cancelled presses must arrive too: cancelling stops what the key does by default, not its
    // delivery. The assert also guards the index on the next line.
    ASSERT_EQ(received.size(), 1u) << "expected the key to reach the game once";
    EXPECT_EQ(received[0], c.key);
    EXPECT_EQ(app.exited(), c.exits) << c.name << ": expected exited " << c.exits << ", got " << app.exited();
}

// Back and Menu are each tried both ways, which shows that cancelling matters only for a key that
// would leave the app.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPresses,
    ::testing::Values(KeyCase{"back_not_cancelled", Key::Back, false, true},
                      KeyCase{"back_cancelled", Key::Back, true, false},
                      KeyCase{"menu_not_cancelled", Key::Menu, false, false},
                      KeyCase{"menu_cancelled", Key::Menu, true, false},
                      KeyCase{"search_not_cancelled", Key::Search, false, false},
                      KeyCase{"other_not_cancelled", Key::Other, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AppLifecycle, BackWithNobodyListeningLeavesTheApp) {
    // Leaving on Back needs neither a subscriber nor the Android flag, which is false here.
    AppLifecycle app(false);
    app.pressKey(Key::Back);
    EXPECT_TRUE(app.exited());
}

TEST(AppLifecycle, LaterSubscribersSeeAnEarlierCancel) {
    AppLifecycle app(true);
    bool seenCancelled = false;
    app.keyPressed.connect([](KeyPress& press) { press.preventDefault(); });
    // Handlers run in the order they were connected and share one KeyPress, so this one reads what
    // the first has set. A copy for each handler would arrive with the cancel missing.
    app.keyPressed.connect([&](KeyPress& press) { seenCancelled = press.defaultPrevented; });
    app.pressKey(Key::Back);
    EXPECT_TRUE(seenCancelled);
    EXPECT_FALSE(app.exited());
}

TEST(SimulatedNetwork, StartsWithTwoActiveInterfaces) {
    SimulatedNetwork network;
    EXPECT_TRUE(network.canList());
    const auto list = network.interfaces();
    // The size is asserted first because the lines below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "wlan0");
    EXPECT_EQ(list[1].name, "rmnet0");
    EXPECT_TRUE(list[0].active && list[1].active);
}

TEST(SimulatedNetwork, SwitchingSetsEveryInterfaceAndSendsOneNoticeEachTime) {
    SimulatedNetwork network;
    int notices = 0;
    std::vector<bool> statesAtNotice;
    network.changed.connect([&] {
        ++notices;
        for (const auto& info : network.interfaces()) statesAtNotice.push_back(info.active);
    });
    network.setAllActive(false);
    EXPECT_EQ(notices, 1);
    // There are two entries, one for each interface, because one notice has come so far. Later
    // switches keep adding to the vector, so this check has to stand before them.
    EXPECT_EQ(statesAtNotice, (std::vector<bool>{false, false})) << "the list is switched before the notice";
    network.setAllActive(false);
    EXPECT_EQ(notices, 2) << "a switch to the same state still sends its notice";
    network.setAllActive(true);
    EXPECT_EQ(notices, 3);
    for (const auto& info : network.interfaces()) EXPECT_TRUE(info.active) << info.name;
}

TEST(RecordingUrlOpener, RecordsEveryLinkInOrder) {
    RecordingUrlOpener opener;
    opener.open("https://example.com/a", "_blank");
    opener.open("https://example.com/b", "_blank");
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

TEST(CountingSoundPlayer, CountsStartsByName) {
    CountingSoundPlayer sound;
    sound.play("Button");
    sound.play("Button");
    // Stopping the sounds between starts must leave the counts alone: the two "Button" starts
    // before it still count below.
    sound.stopAll();
    sound.play("Other");
    EXPECT_EQ(sound.startedCount("Button"), 2);
    EXPECT_EQ(sound.startedCount("Other"), 1);
    EXPECT_EQ(sound.startedCount("Never"), 0);
}

struct UrlCase {
    const char* url;
    bool openable;
};

TEST(SystemUrlOpener, OpensOnlyPlainWebLinks) {
    // The scheme is matched in either case, must stand at the very start and needs something after
    // its two slashes. That is why a space inside a link passes while a space or dash in front
    // does not. Control characters such as tab, line feed, carriage return and 0x7f are refused
    // even when the rest of the link is acceptable.
    const UrlCase cases[] = {
        {"https://example.com/walkthrough/1", true},
        {"http://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://example.com/a b?q=1&r=2#x", true},
        {"https://", false},
        {"http://", false},
        {"", false},
        {"example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https:/example.com", false},
        {"httpx://example.com", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\r", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenableUrl(c.url), c.openable)
            << "link \"" << c.url << "\": expected " << (c.openable ? "opened" : "refused") << ", got the opposite";
    }
    // The length of 22 covers the 20 characters of the link, the NUL and the "x". Without it the
    // string would end at the NUL and become an acceptable link.
    EXPECT_FALSE(isOpenableUrl(std::string("https://example.com/\0x", 22))) << "an embedded NUL is refused";
}

TEST(SystemUrlOpener, ARefusedLinkIsNeitherOpenedNorRecorded) {
    SystemUrlOpener opener;
    opener.open("file:///etc/passwd", "_blank");
    EXPECT_TRUE(opener.opened().empty());
}

// The desktop opener on a machine whose xdg-open is missing, gives up, or hands the link on: only the
// first two tell the link as unopened. The opener runs apart from the game, so its answer is waited for.
TEST(SystemUrlOpener, TellsALinkNoOpenerCouldTake) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("latchkey_opener_" + std::to_string(::getpid()));
    fs::create_directories(folder / "none");
    const char* oldPath = std::getenv("PATH");
    // Copied before the loop, since the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string kept = oldPath ? oldPath : "";
    struct OpenerCase {
        const char* name;
        const char* script;  // the xdg-open on the PATH; none: there is none
        bool unopened;
    };
    for (const OpenerCase& c : {OpenerCase{"missing", nullptr, true}, OpenerCase{"gives_up", "exit 3", true},
                                OpenerCase{"hands_it_on", "exit 0", false}}) {
        const fs::path bin = folder / c.name;
        // This folder becomes the whole PATH, so an xdg-open installed on the machine cannot be
        // found. For "missing" it stays empty. The scripts still run, since they name /bin/sh by
        // its full path and exit is built into the shell.
        fs::create_directories(bin);
        if (c.script) {
            // The temporary stream closes at the end of this statement, so the script is fully
            // written before it is made executable and run.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << c.script << "\n";
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        ::setenv("PATH", bin.c_str(), 1);
        SystemUrlOpener opener;
        opener.open("https://example.com/walkthrough", "_blank");
        ::setenv("PATH", kept.c_str(), 1);
        // The link is recorded in all three cases, even when no opener took it; the failure is
        // told separately, through takeUnopened().
        EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/walkthrough"}) << c.name;
        std::optional<std::string> told;
        // An expected failure gets up to 200 polls 10 ms apart, about 2 seconds, and ends the loop
        // as soon as it arrives. When none is expected the loop runs to its end, so its polls are
        // 2 ms apart and cost about 0.4 seconds.
        for (int i = 0; i < 200 && !told; ++i) {
            told = opener.takeUnopened();
            if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(c.unopened ? 10 : 2));
        }
        EXPECT_EQ(told.has_value(), c.unopened) << c.name;
        if (told) {
            EXPECT_EQ(*told, "https://example.com/walkthrough") << c.name;
        }
        EXPECT_FALSE(opener.takeUnopened().has_value()) << c.name << ": a link is told once";
    }
    // With an error code, remove_all reports a failed removal there instead of throwing, so
    // leftover files do not fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST(RecordingUrlOpener, WithoutAnOpenerTellsEveryLinkUnopenedAndStillRecordsIt) {
    RecordingUrlOpener opener(true);
    opener.open("https://example.com/a", "_blank");
    opener.open("https://example.com/b", "_blank");
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
    // Each call hands back one link, oldest first, and nullopt once none are left.
    EXPECT_EQ(opener.takeUnopened(), std::optional<std::string>("https://example.com/a"));
    EXPECT_EQ(opener.takeUnopened(), std::optional<std::string>("https://example.com/b"));
    EXPECT_EQ(opener.takeUnopened(), std::nullopt);
    RecordingUrlOpener withOpener;
    withOpener.open("https://example.com/a", "_blank");
    EXPECT_EQ(withOpener.takeUnopened(), std::nullopt);
}

TEST(SystemNetwork, ListsEachInterfaceOnceAndNeverTheLoopbackAsActive) {
    bool ok = false;
    const auto list = readSystemInterfaces(ok);
    // The flag tells a machine that cannot list its interfaces from one whose list is empty. The
    // checks below need a real list, so the test is skipped, not failed.
    if (!ok) GTEST_SKIP() << "this machine does not list its interfaces";
    std::set<std::string> names;
    for (const auto& info : list) {
        EXPECT_TRUE(names.insert(info.name).second) << "interface " << info.name << " listed twice";
        if (info.name == "lo") {
            EXPECT_FALSE(info.active) << "the loopback counts as inactive";
        }
    }
    SystemNetwork network;
    EXPECT_TRUE(network.canList());
    EXPECT_EQ(network.interfaces().size(), list.size());
}

TEST(SystemNetwork, APollThatFindsNothingNewSendsNoNotice) {
    SystemNetwork network;
    int notices = 0;
    network.changed.connect([&] { ++notices; });
    // The first poll counts as well: it must not announce the interfaces merely because it is the
    // first to look.
    network.pollNow();
    network.pollNow();
    EXPECT_EQ(notices, 0) << "the interfaces did not change between polls";
}

TEST(SdlSound, ToneHasTheDurationAndVolumeAndFadesAtBothEnds) {
    SoundDef def;
    def.frequency = 880;
    def.durationMs = 60;
    def.volume = 0.4;
    const int rate = SdlSoundPlayer::kSampleRate;
    const auto samples = synthesiseTone(def, rate);
    // The length is cut to whole samples: a rate of 44100, for example, would give 2646 for 60 ms.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(rate * 60 / 1000));
    EXPECT_EQ(samples.front(), 0) << "the tone starts from silence";
    EXPECT_LE(std::abs(samples.back()), 1) << "the tone ends in silence";
    int peak = 0;
    for (const auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The peak has to lie between 12779 and 13107. The upper bound is 0.4 of the 16-bit maximum
    // plus one for rounding; the lower one leaves room because no sample need fall exactly on the
    // crest of the wave.
    EXPECT_LE(peak, static_cast<int>(0.4 * 32767) + 1);
    EXPECT_GE(peak, static_cast<int>(0.39 * 32767)) << "expected the full volume in the middle, got peak " << peak;
    // Within the first fade the tone stays below the envelope that rises over kFadeMs.
    const int fade = rate * SdlSoundPlayer::kFadeMs / 1000;
    for (int i = 0; i < fade; ++i) {
        // The bound rises in a straight line, from 1 at the first sample to about 6554 halfway
        // through the fade. The product starts with a double, so dividing by fade keeps its
        // fraction.
        ASSERT_LE(std::abs(samples[static_cast<std::size_t>(i)]), 0.4 * 32767 * i / fade + 1) << "sample " << i;
    }
}

TEST(SdlSound, AToneOfNoLengthIsEmpty) {
    SoundDef def;
    def.durationMs = 0;
    EXPECT_TRUE(synthesiseTone(def, SdlSoundPlayer::kSampleRate).empty());
}

TEST(SdlSound, CountsStartsWithOrWithoutADevice) {
    // CI has no sound card: the player must still come up, count and stay silent. SDL's dummy
    // driver stands in for a sound card where it is built in, so the test never beeps.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        // The hint has to be set before the player is made, because SDL reads it when audio
        // starts.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        SoundDef def;
        def.name = "Button";
        {
            // The inner block destroys the player before the hint is reset, so each pass starts
            // its audio under its own driver.
            SdlSoundPlayer sound({{"Button", def}});
            sound.play("Button");
            sound.play("Missing");
            sound.stopAll();
            EXPECT_EQ(sound.startedCount("Button"), 1) << "driver " << driver;
            // A name with no sound definition is counted too: the count follows the calls to
            // play(), not the tones made.
            EXPECT_EQ(sound.startedCount("Missing"), 1) << "driver " << driver;
            // Nothing is asked of audible() for the dummy driver, which an SDL build may lack;
            // only the made-up driver has a certain answer.
            if (std::string(driver) != "dummy") {
                EXPECT_FALSE(sound.audible()) << "no device, yet one was opened";
            }
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

}  // namespace
}  // namespace latchkey::platform
