// The desktop's link opener: hands web links to the desktop's own opener (xdg-open), which starts
// the user's browser. Only plain web links are passed on, so that a bad link can never make the
// opener run a file or a program.
#pragma once

#include <string>
#include <string_view>

#include "platform/device.h"

namespace latchkey::platform {

// True for an http:// or https:// link (scheme in any case) with something after the scheme and no
// control characters. Everything else is refused.
bool isOpenableUrl(std::string_view url);

class SystemUrlOpener : public UrlOpener {
public:
    // Starts "xdg-open URL" directly (no shell) and does not wait for it; a refused link gets one
    // line on standard error and is not recorded. The target is the browser's business.
    void open(const std::string& url, const std::string& target) override;
};

}  // namespace latchkey::platform
