// The running application and the phone's services: activation and deactivation, hardware keys,
// exiting, keeping the screen awake, the "running on Android" test, network interfaces, links opened
// in the browser and the sound library. Hosts (desktop, headless) drive the notices; the game
// subscribes to them.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/signal.h"

namespace latchkey::platform {

enum class Key { Back, Menu, Search, Other };

struct KeyPress {
    Key key = Key::Other;
    bool defaultPrevented = false;
    // Cancels the platform's own handling of the key (on a phone, back would leave the app).
    void preventDefault() { defaultPrevented = true; }
};

class AppLifecycle {
public:
    explicit AppLifecycle(bool runningOnAndroid) : android_(runningOnAndroid) {}

    Signal<> activated;          // the running application got the focus
    Signal<> stageActivated;     // the stage's own activation notice, sent just after `activated`
    Signal<> deactivated;
    Signal<KeyPress&> keyPressed;
    Signal<> invoked;            // the launch notice, sent once at start

    bool runningOnAndroid() const { return android_; }
    void exit() { exited_ = true; }
    bool exited() const { return exited_; }
    void keepScreenAwake() { keptAwake_ = true; }
    bool screenKeptAwake() const { return keptAwake_; }
    bool active() const { return active_; }

    // --- for hosts and the simulated SDKs
    void activate();
    void deactivate();
    // Sends the key to the game. A back key the game does not cancel leaves the app, as on a phone.
    void pressKey(Key key);

private:
    bool android_;
    bool exited_ = false;
    bool keptAwake_ = false;
    bool active_ = true;
};

struct NetworkInterfaceInfo {
    std::string name;
    bool active = false;
};

class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual bool canList() const = 0;
    virtual std::vector<NetworkInterfaceInfo> interfaces() const = 0;
    Signal<> changed;
};

// Headless: a set of simulated interfaces the scenario switches on and off.
class SimulatedNetwork : public NetworkStatus {
public:
    SimulatedNetwork();
    bool canList() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override { return interfaces_; }
    void setAllActive(bool active);

private:
    std::vector<NetworkInterfaceInfo> interfaces_;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the link in the external browser; `target` is the window target ("_blank").
    virtual void open(const std::string& url, const std::string& target) = 0;
    const std::vector<std::string>& opened() const { return opened_; }
    // A link given to open() that no opener on this machine could take (none installed, or it gave up),
    // each told once, oldest first; none when all went out. The game shows such a link to the player.
    // May be learnt a moment after open() returns: the game asks again and again.
    virtual std::optional<std::string> takeUnopened() { return std::nullopt; }

protected:
    std::vector<std::string> opened_;
};

// Headless: links are recorded, never opened. Made `withoutOpener`, it plays a machine that has no
// opener: each link is recorded as before and also told as unopened.
class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(bool withoutOpener = false) : withoutOpener_(withoutOpener) {}
    void open(const std::string& url, const std::string& target) override;
    std::optional<std::string> takeUnopened() override;

private:
    bool withoutOpener_;
    std::deque<std::string> unopened_;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the library sound of that class name; an unknown name plays nothing.
    virtual void play(const std::string& name) = 0;
    virtual void stopAll() = 0;
    int startedCount(const std::string& name) const;

protected:
    std::map<std::string, int> started_;
};

// Headless: sounds are counted, not heard.
class CountingSoundPlayer : public SoundPlayer {
public:
    void play(const std::string& name) override { ++started_[name]; }
    void stopAll() override {}
};

}  // namespace latchkey::platform
