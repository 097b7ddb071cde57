// The browser page's game: its session, its input and its frames (see web_host.h).
#include "app/web/web_host.h"

#include <iostream>
#include <utility>

#include "app/input/give_input.h"
#include "app/scenario/error.h"
#include "app/scenario/paths.h"
#include "app/scenario/queries.h"
#include "app/scenario/words.h"

namespace latchkey::app {

namespace {

// The longest slice of making what the first frame shows that one step takes.
constexpr double kFirstFrameSliceMs = 40;

}  // namespace

WebHost::WebHost(Options options, std::string dataDir, bool softwareDrawing)
    : options_(std::move(options)), dataDir_(std::move(dataDir)), softwareDrawing_(softwareDrawing) {}

WebHost::~WebHost() {
    pointer_.reset();
    session_.reset();  // the game and its clips go before the canvas and the window
    window_.reset();
    video_.reset();
}

WebHost::Start WebHost::startStep(std::string& error) {
    switch (step_) {
        case Step::Session:
            // The longest step: the art read and built, with the level sheets.
            video_ = platform::SdlVideo::start(error, "cannot open the canvas");
            if (!video_) return Start::Failed;
            session_ = Session::create(options_, dataDir_, HostServices{network_, urls_, sound_}, error);
            if (!session_) return Start::Failed;
            sound_.attach(std::make_unique<platform::SdlSoundPlayer>(session_->art().sounds));
            step_ = Step::Window;
            return Start::Going;
        case Step::Window:
            window_ = platform::BrowserWindow::open(softwareDrawing_, error);
            if (!window_) return Start::Failed;
            pointer_ = std::make_unique<PointerCursor>(*session_);
            step_ = Step::Launch;
            return Start::Going;
        case Step::Launch:
            session_->start();
            step_ = Step::FirstFrame;
            return Start::Going;
        case Step::FirstFrame:
            if (window_->prepareFirstFrame(session_->screen(), kFirstFrameSliceMs)) return Start::Going;
            // Presented before the clock starts, as on the desktop.
            if (window_->present(session_->screen())) ++presents_;
            startMs_ = platform::pageTimeMs();
            step_ = Step::Running;
            return Start::Done;
        case Step::Running: break;
    }
    return Start::Done;
}

platform::TimeMs WebHost::clock() const {
    const double until = hiddenSinceMs_ ? *hiddenSinceMs_ : platform::pageTimeMs();
    return static_cast<platform::TimeMs>(until - startMs_ - pausedMs_);
}

bool WebHost::frame() {
    ++frames_;
    // The clock first: the touches that came in since the last frame happened about now, and what
    // fell due before them (an animation's end that unlocks input, say) comes first.
    session_->loop().advanceTo(clock());
    handleWaitingEvents();
    window_->showCursor(pointer_->look());
    paint();
    return !session_->app().exited();
}

void WebHost::handleWaitingEvents() {
    while (const auto event = window_->nextEvent()) handle(*event);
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
    if (window_->present(session_->screen())) ++presents_;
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
    handleWaitingEvents();  // at the time the clock stopped, as the frames would have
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
        if (words.size() == 1 && words[0].text == "frames") return std::to_string(frames_);
        if (words.size() == 1 && words[0].text == "ticks") return std::to_string(session_->loop().ticksRun());
        if (words.size() == 1 && words[0].text == "presents") return std::to_string(presents_);
        if (words.size() == 1 && words[0].text == "drawing")
            return window_->drawing() == platform::BrowserWindow::Drawing::Software ? "software" : "webgl";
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
