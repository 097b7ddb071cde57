// The network as the browser sees it: navigator.onLine, one interface that is active while the browser
// is online. The page's "online" and "offline" events reach setOnline, which sends the change notice.
#pragma once

#include <vector>

#include "platform/device.h"

namespace latchkey::platform {

class BrowserNetwork : public NetworkStatus {
public:
    // Reads navigator.onLine once, without a notice.
    BrowserNetwork();

    bool canList() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override { return {{"browser", online_}}; }

    // Sends `changed` when the state differs from the one known.
    void setOnline(bool online);

private:
    bool online_ = true;
};

}  // namespace latchkey::platform
