// navigator.onLine read through emscripten.
#include "platform/host/web/browser_network.h"

#include <emscripten.h>

namespace latchkey::platform {

// Seeds the online flag from the page; setOnline compares later reports against it.
BrowserNetwork::BrowserNetwork() { online_ = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

void BrowserNetwork::setOnline(bool online) {
    if (online == online_) return;
    // Stored before the emit, so listeners calling interfaces() see the new state.
    online_ = online;
    changed.emit();
}

}  // namespace latchkey::platform
