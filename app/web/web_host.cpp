// The browser page's game: its session, its input and its frames (see web_host.h).
#include "app/web/web_host.h"

#include <iostream>

#include "app/input/give_input.h"
#include "app/scenario/error.h"
#include "app/scenario/paths.h"
#include "app/scenario/queries.h"
#include "app/scenario/words.h"

namespace latchkey::app {

std::unique_ptr<WebHost> WebHost::create(const Options& options, const std::string& dataDir, std::string& error) {
    std::unique_ptr<WebHost> host(new WebHost);
    host->video_ = platform::SdlVideo::start(error, "cannot open the canvas");
    if (!host->video_) return nullptr;
    host->session_ = Session::create(options, dataDir, HostServices{host->network_, host->urls_, host->sound_}, error);
    if (!host->session_) return nullptr;
    host->sound_.attach(std::make_unique<platform::SdlSoundPlayer>(host->session_->art().sounds));
    host->window_ = platform::BrowserWindow::open(error);
    if (!host->window_) return nullptr;
    host->pointer_ = std::make_unique<PointerCursor>(*host->session_);
    return host;
}

WebHost::~WebHost() {
    pointer_.reset();
    session_.reset();  // the game and its clips go before the canvas and the window
    window_.reset();
    video_.reset();
}

void WebHost::start() {
    session_->start();
    window_->presentFirstFrame(session_->screen());  // before the clock starts
    startMs_ = platform::pageTimeMs();
}

platform::TimeMs WebHost::clock() const {
    const double until = hiddenSinceMs_ ? *hiddenSinceMs_ : platform::pageTimeMs();
    return static_cast<platform::TimeMs>(until - startMs_ - pausedMs_);
}

bool WebHost::frame() {
    // The clock first: the touches that came in since the last frame happened about now, and what
    // fell due before them (an animation's end that unlocks input, say) comes first.
    session_->loop().advanceTo(clock());
    while (const auto event = window_->nextEvent()) handle(*event);
    window_->showCursor(pointer_->look());
    paint();
    return !session_->app().exited();
}

void WebHost::handle(const platform::WindowEvent& event) {
    const auto input = windowInput(event);
    if (!input) return;
    // A touch the busy game will drop is answered where it landed.
    if (event.kind == platform::WindowEvent::Kind::PointerDown && event.touch &&
        pointer_->look() == platform::PointerLook::Busy)
        window_->signalDroppedTouch(event.at);
    giveInput(*session_, nullptr, *input);
    if (event.kind == platform::WindowEvent::Kind::PointerMove && !event.touch) pointer_->moved(event.at);
}

void WebHost::paint() {
    window_->present(session_->screen());
    // The browser's next animation frame comes about 16 ms on; what the screen may show next is made
    // in what is left of the time before the next tick.
    window_->prepareBetweenFrames(session_->screen(), static_cast<double>(session_->loop().nextTickTime() - clock()));
}

void WebHost::setVisible(bool visible) {
    if (!visible) {
        if (hiddenSinceMs_) return;
        // What was due runs first, then the focus loss, which saves; the clock stops after both.
        session_->loop().advanceTo(clock());
        giveInput(*session_, nullptr, FocusChange{false});
        session_->loop().advanceTo(clock());
        hiddenSinceMs_ = platform::pageTimeMs();
        return;
    }
    if (!hiddenSinceMs_) return;
    pausedMs_ += platform::pageTimeMs() - *hiddenSinceMs_;
    hiddenSinceMs_.reset();
    giveInput(*session_, nullptr, FocusChange{true});
}

bool WebHost::back() {
    giveInput(*session_, nullptr, KeyPress{platform::Key::Back});
    return !session_->app().exited();
}

void WebHost::setOnline(bool online) { network_.setOnline(online); }

std::string WebHost::query(const std::string& line) {
    try {
        const std::vector<Word> words = splitLine(line);
        // The links and sounds queries read the web's own services rather than the stand-ins'.
        if (words.size() == 1 && words[0].text == "url")
            return urls_.opened().empty() ? "none" : urls_.opened().back();
        if (words.size() == 1 && words[0].text == "urls") return std::to_string(urls_.opened().size());
        if (words.size() == 1 && words[0].text == "sounds") return std::to_string(sound_.startedCount("Button"));
        ScenarioContext context{*session_, queryStandIns_, std::cerr};
        // Where a test touches to tap a clip: the point `tap PATH` would use, in stage coordinates.
        if (words.size() == 2 && words[0].text == "centre") {
            const platform::Point p = visibleCentre(session_->game(), words[1].text, "centre");
            return std::to_string(p.x) + " " + std::to_string(p.y);
        }
        return answerQuery(context, words).written();
    } catch (const ScriptError& refused) {
        return std::string("error: ") + refused.what();
    }
}

}  // namespace latchkey::app
