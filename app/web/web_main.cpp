// The page's program: makes the web host once the page's storage has been read (web/host.js holds
// main back until then), starts it a step per animation frame, hands the frames to it, and gives the
// page's script the functions it calls on visibility, back, network and test queries. While the page
// is hidden or held upright no frame runs. Nothing escapes: a failure is one "latchkey: ..." line on
// the console and the page's note.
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

// How long one task of the start goes on taking steps (a step may run over).
constexpr double kStartTaskMs = 50;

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

// A start that failed: the note says why, and nothing runs any more.
void giveUp(const std::string& message) {
    fail(message);
    emscripten_cancel_main_loop();
    host.reset();
}

void runFrame() {
    try {
        if (!host) return;
        if (host->started()) {
            if (!host->frame()) stop();
            return;
        }
        // The start's steps, as many as fit in one animation frame's task (the longer ones take a
        // task each).
        const double until = emscripten_get_now() + kStartTaskMs;
        std::string error;
        WebHost::Start start = WebHost::Start::Going;
        while (start == WebHost::Start::Going && emscripten_get_now() < until) start = host->startStep(error);
        switch (start) {
            case WebHost::Start::Going: break;
            case WebHost::Start::Failed: giveUp(error); break;
            case WebHost::Start::Done: EM_ASM({ if (Module.latchkeyStarted) Module.latchkeyStarted(); }); break;
        }
    } catch (const std::exception& error) {
        if (!host || !host->started()) {
            giveUp(error.what());
            return;
        }
        fail(error.what());
        stop();
    }
}

// The page asks for the software renderer with ?renderer=software (web/host.js).
bool softwareDrawingAsked() {
    return EM_ASM_INT({ return Module.latchkeyRenderer === "software" ? 1 : 0; }) != 0;
}

}  // namespace

extern "C" {

// The page became hidden (0) or visible (1). The frames stop meanwhile: a hidden page gets none
// from the browser anyway, but one held upright would, for a game that stands still.
EMSCRIPTEN_KEEPALIVE void latchkey_web_visibility(int visible) {
    if (!host || !host->started()) return;
    host->setVisible(visible != 0);
    if (visible != 0) emscripten_resume_main_loop();
    else emscripten_pause_main_loop();
}

// The browser's back: 1 when the game kept the page, 0 when it let the back key leave it.
EMSCRIPTEN_KEEPALIVE int latchkey_web_back() {
    if (!host || !host->started()) return 0;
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
    answer = host && host->started() ? host->query(line ? line : "") : "error: the game is not running";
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
        host = std::make_unique<WebHost>(*parsed.options, kSaveFolder, softwareDrawingAsked());
        // 0: the browser's animation frames; the start and then the game loop run from them, and main
        // returns at once.
        emscripten_set_main_loop(runFrame, 0, 0);
    } catch (const std::exception& error) {
        fail(error.what());
        return 2;
    }
    return 0;
}
