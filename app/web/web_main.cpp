// The page's program: makes the web host once the page's storage has been read (web/host.js holds
// main back until then), hands the frames to it, and gives the page's script the functions it calls
// on visibility, back, network and test queries. Nothing escapes: a failure is one "latchkey: ..."
// line on the console and the page's note.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/web/web_host.h"

namespace {

using latchkey::app::WebHost;

// Where web/host.js mounts the browser's persistent storage.
constexpr const char* kSaveFolder = "/saves";

std::unique_ptr<WebHost> host;

void fail(const std::string& message) {
    std::cerr << "latchkey: " << message << '\n';
    EM_ASM({ if (Module.latchkeyFailed) Module.latchkeyFailed(UTF8ToString($0)); }, message.c_str());
}

void stop() {
    emscripten_cancel_main_loop();
    host.reset();
    EM_ASM({ if (Module.latchkeyExited) Module.latchkeyExited(); });
}

void runFrame() {
    try {
        if (host && !host->frame()) stop();
    } catch (const std::exception& error) {
        fail(error.what());
        stop();
    }
}

}  // namespace

extern "C" {

// The page became hidden (0) or visible (1).
EMSCRIPTEN_KEEPALIVE void latchkey_web_visibility(int visible) {
    if (host) host->setVisible(visible != 0);
}

// The browser's back: 1 when the game kept the page, 0 when it let the back key leave it.
EMSCRIPTEN_KEEPALIVE int latchkey_web_back() {
    if (!host) return 0;
    const bool kept = host->back();
    if (!kept) stop();
    return kept ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void latchkey_web_online(int online) {
    if (host) host->setOnline(online != 0);
}

// For the browser test only: a scenario query's answer, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* latchkey_web_query(const char* line) {
    static std::string answer;
    answer = host ? host->query(line ? line : "") : "error: the game is not running";
    return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace latchkey::app;
    try {
        const ParsedOptions parsed = parseOptions(argc, argv);
        if (!parsed.options) {
            fail(parsed.error);
            return 2;
        }
        std::string error;
        host = WebHost::create(*parsed.options, kSaveFolder, error);
        if (!host) {
            fail(error);
            return 2;
        }
        host->start();
        EM_ASM({ if (Module.latchkeyStarted) Module.latchkeyStarted(); });
        // 0: the browser's animation frames; the game loop runs from them, and main returns at once.
        emscripten_set_main_loop(runFrame, 0, 0);
    } catch (const std::exception& error) {
        fail(error.what());
        return 2;
    }
    return 0;
}
