// MainClass: construction and start-up, the input lock and the fields the scenario runner reads.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

// Builds the shell and wires the app's signals and the timeline's labels to its own methods.
// launch creates the main timeline and hands over to startUp, which connects the signals, sets up
// the ads, hints and link dialog, and arms the screens. These helpers and the level host all
// receive this object as their context, so they work on one set of flags and one mainClip. After
// an interstitial the general follow-up runs before the level-end one. The queries at the end ask
// the host for its live level on each call.
MainClass::MainClass(const platform::Services& phone, int levelCount, LevelFactory makeLevel,
                     HintVideo::Walkthroughs walkthroughOf)
    : ShellContext(phone),
      ads_(*this,
           [this] {
               afterInterstitial();
               afterLevelEndInterstitial();
           }),
      hints_(*this, std::move(walkthroughOf)),
      links_(*this),
      host_(*this, *this, levelCount, std::move(makeLevel)) {
    buildFields();
}

MainClass::~MainClass() {
    // Levels first: their handlers and timers point into the shell.
    host_.dropAll();
}

void MainClass::launch() {
    auto& stage = services.stage;
    mainTimeline_ = stage.create(stage.art().mainSymbol);
    // Without a main symbol to create, the start ends here: no signal is connected and mainClip
    // stays unset, which is why inputLocked tests it first.
    if (!mainTimeline_) return;
    mainClip = mainTimeline_;
    mainClip->stop();
    mainClip->setPosition(0, 0);
    stage.rootPtr()->addChild(mainTimeline_);
    startUp();
}

void MainClass::startUp() {
    // The stage is stretched to the screen by the renderer, anchored top-left; taps arrive as clicks.
    services.app.stageActivated.connect([this] { onStageActivated(); });
    services.app.activated.connect([this] { onActivated(); });
    services.app.deactivated.connect([this] { onDeactivated(); });
    services.app.keyPressed.connect([this](platform::KeyPress& press) { onKey(press); });
    ads_.setUp();
    hints_.setUp();
    links_.setUp();
    ads_.preloadInterstitial();
    hints_.requestVideo();
    // Armed last, once the ads, hints and link dialog are set up, so that no screen's action finds
    // one of them unready.
    armScreens();
}

void MainClass::armScreens() {
    armLabels(mainClip, {
        {"a1", &MainClass::showLoader},    {"a2", &MainClass::showPlayPage},
        {"a3", &MainClass::showInstructions}, {"a4", &MainClass::showLevelSelect},
        {"a5", &MainClass::showGameScreen},
    });
}

void MainClass::armLabels(const ClipRef& clip, std::initializer_list<LabelStep> steps) {
    const auto labels = clip->labelMap();
    // Steps are matched by label and set by frame number; a label the clip lacks is skipped, and
    // the other steps still take effect.
    for (const auto& [label, operation] : steps)
        if (auto it = labels.find(label); it != labels.end()) clip->setFrameAction(it->second, action(operation));
}

std::function<void()> MainClass::action(void (MainClass::*operation)()) {
    return [this, operation] { (this->*operation)(); };
}

// The name is part of the listener's key: detachClick must be given the same name to remove what
// was added here.
void MainClass::attachClick(const ClipRef& clip, const char* name, void (MainClass::*operation)()) {
    clip->addListener(ClipEvent::Click, key(name), [this, operation](const platform::ClipEventInfo&) {
        (this->*operation)();
    });
}

void MainClass::detachClick(const ClipRef& clip, const char* name) { clip->removeListener(ClipEvent::Click, key(name)); }

// The lock is the main timeline's switch for its children's pointer input, not a flag of its own,
// so the two cannot disagree.
bool MainClass::inputLocked() const { return mainClip && !mainClip->childrenPointerEnabled(); }

void MainClass::rateButtonPressed() { playSound("Button"); }

// The pointer leads into the level object, which the host's slot keeps alive after the local
// reference ends. It holds only until that level is dropped or hosted anew, so fetch it again
// rather than keep it.
const platform::FieldTable* MainClass::levelFields() const {
    auto level = host_.live();
    return level ? &level->fields() : nullptr;
}

const engine::LevelTables* MainClass::levelTables() const {
    auto level = host_.live();
    return level ? &level->tables() : nullptr;
}

std::string MainClass::levelObjectName() const {
    auto level = host_.live();
    return level ? level->className() : "none";
}

std::string MainClass::levelSlotRefusal(const platform::StoreValue& slot) const {
    auto level = host_.live();
    return level ? level->slotRefusal(slot) : std::string();
}

}  // namespace latchkey
