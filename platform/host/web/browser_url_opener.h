// Links opened by the page: window.open in a new tab (or the target the game names). Only plain web
// links are passed on, as on the desktop, so that a bad link can never run script in the page.
#pragma once

#include <string>

#include "platform/device.h"

namespace latchkey::platform {

class BrowserUrlOpener : public UrlOpener {
public:
    // A refused link gets one line on the console and is not recorded.
    void open(const std::string& url, const std::string& target) override;
};

}  // namespace latchkey::platform
