// The desktop's link opener: hands web links to the desktop's own opener (xdg-open), which starts
// the user's browser. Only plain web links are passed on, so that a bad link can never make the
// opener run a file or a program.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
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
    // line on standard error and is not recorded. The target is the browser's business. A link that
    // xdg-open cannot be started for, or that it gives up on (no browser it knows), is told unopened.
    void open(const std::string& url, const std::string& target) override;
    std::optional<std::string> takeUnopened() override;

private:
    // Shared with the threads that wait for the openers, which may finish after this object is gone.
    struct Unopened {
        std::mutex lock;
        std::deque<std::string> links;
        void add(const std::string& url) {
            const std::lock_guard<std::mutex> held(lock);
            links.push_back(url);
        }
    };
    std::shared_ptr<Unopened> unopened_ = std::make_shared<Unopened>();
};

}  // namespace latchkey::platform
