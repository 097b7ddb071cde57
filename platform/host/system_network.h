// The desktop's network status: the machine's own interfaces, read again on every poll, with the
// change notice sent when a poll finds something different. The desktop program polls it from a
// repeating timer on the event loop, so the notice arrives on the event thread like every other.
#pragma once

#include <vector>

#include "platform/device.h"
#include "platform/event_loop.h"

namespace latchkey::platform {

class SystemNetwork : public NetworkStatus {
public:
    // Reads the interfaces once, without a notice.
    SystemNetwork();

    bool canList() const override { return listed_; }
    std::vector<NetworkInterfaceInfo> interfaces() const override { return interfaces_; }

    // Reads the interfaces again; sends `changed` when the list, or any interface's state, differs.
    void pollNow();

    // How often the desktop program polls.
    static constexpr TimeMs kPollPeriodMs = 2000;

private:
    bool listed_ = false;
    std::vector<NetworkInterfaceInfo> interfaces_;
};

// The machine's interfaces, each once, in the order the system lists them; an interface is active
// when it is up and running and not the loopback. Empty when they cannot be read (`ok` is then false).
std::vector<NetworkInterfaceInfo> readSystemInterfaces(bool& ok);

}  // namespace latchkey::platform
