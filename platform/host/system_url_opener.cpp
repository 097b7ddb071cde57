// Starting xdg-open for a link: posix_spawnp with the link as its one argument, never through a
// shell, and the child reaped by a detached thread so that no zombie is left behind.
#include "platform/host/system_url_opener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>
#include <vector>

extern char** environ;

namespace latchkey::platform {

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest) return false;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

void SystemUrlOpener::open(const std::string& url, const std::string& /*target*/) {
    if (!isOpenableUrl(url)) {
        std::cerr << "latchkey: not opening a link that is not a plain web link\n";
        return;
    }
    opened_.push_back(url);

    std::string program = "xdg-open";
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        std::cerr << "latchkey: could not start xdg-open: " << std::strerror(error) << '\n';
        unopened_->add(url);
        return;
    }
    // The browser may outlive the game; the thread only collects the opener's exit status. xdg-open
    // returns once it has handed the link on, and fails when nothing could take it.
    std::thread([child, url, unopened = unopened_] {
        int status = 0;
        pid_t waited = 0;
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        if (waited == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::cerr << "latchkey: xdg-open could not open the link\n";
            unopened->add(url);
        }
    }).detach();
}

std::optional<std::string> SystemUrlOpener::takeUnopened() {
    const std::lock_guard<std::mutex> held(unopened_->lock);
    if (unopened_->links.empty()) return std::nullopt;
    std::string url = std::move(unopened_->links.front());
    unopened_->links.pop_front();
    return url;
}

}  // namespace latchkey::platform
