// The phone's services that need no machine behind them: the app's focus and key notices, the
// simulated network interfaces, the link recorder and the sound counter the headless run uses.
#include "platform/device.h"

namespace latchkey::platform {

// A phone sends its notice even when the state does not change (the app is told it is active again),
// so neither activation nor deactivation tests the current state first.
void AppLifecycle::activate() {
    active_ = true;
    activated.emit();
    stageActivated.emit();
}

void AppLifecycle::deactivate() {
    active_ = false;
    deactivated.emit();
}

void AppLifecycle::pressKey(Key key) {
    KeyPress press;
    press.key = key;
    keyPressed.emit(press);
    if (key == Key::Back && !press.defaultPrevented) exit();
}

SimulatedNetwork::SimulatedNetwork() : interfaces_{{"wlan0", true}, {"rmnet0", true}} {}

// The notice goes out on every switch, as a phone reports each switch of its radios.
void SimulatedNetwork::setAllActive(bool active) {
    for (auto& info : interfaces_) info.active = active;
    changed.emit();
}

void RecordingUrlOpener::open(const std::string& url, const std::string& /*target*/) {
    opened_.push_back(url);
    if (withoutOpener_) unopened_.push_back(url);
}

std::optional<std::string> RecordingUrlOpener::takeUnopened() {
    if (unopened_.empty()) return std::nullopt;
    std::string url = std::move(unopened_.front());
    unopened_.pop_front();
    return url;
}

int SoundPlayer::startedCount(const std::string& name) const {
    const auto it = started_.find(name);
    return it == started_.end() ? 0 : it->second;
}

}  // namespace latchkey::platform
