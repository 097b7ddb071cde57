// MainClass: construction and start-up, the input lock and the fields the scenario runner reads.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

MainClass::MainClass(const platform::Services& phone, int levelCount, LevelFactory makeLevel)
    : ShellContext(phone),
      ads_(*this,
           [this] {
               // Both run after an interstitial, and each decides from the screen and its own
               // flags whether it is concerned.
               afterInterstitial();
               afterLevelEndInterstitial();
           }),
      hints_(*this),
      links_(*this),
      host_(*this, *this, levelCount, std::move(makeLevel)) {
    // Needs host_ already built, because the number of fields follows the size of its vectors.
    // With 3 levels these have 4 slots, which gives Obj1 to Obj3.
    buildFields();
}

MainClass::~MainClass() {
    // Levels first: their handlers and timers point into the shell.
    host_.dropAll();
}

void MainClass::launch() {
    auto& stage = services.stage;
    mainTimeline_ = stage.create(stage.art().mainSymbol);
    // Without a main symbol the launch ends here: GAME_MC stays empty and no app signal is
    // connected.
    if (!mainTimeline_) return;
    GAME_MC = mainTimeline_;
    GAME_MC->stop();
    GAME_MC->setPosition(0, 0);
    stage.rootPtr()->addChild(mainTimeline_);
    // Comes last because armScreens() reads the labels of GAME_MC, which must be set by then.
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
    // Armed after the ads, the hint video and the link dialog are set up, since the screens'
    // operations use them.
    armScreens();
}

// Ties each screen to a label of the main timeline. Elsewhere a screen is changed by sending
// GAME_MC to a label, and the operation armed here does the rest. A new screen therefore needs its
// label in the art and an entry in this list.
void MainClass::armScreens() {
    armLabels(GAME_MC, {
        {"a1", &MainClass::showLoader},    {"a2", &MainClass::showPlayPage},
        {"a3", &MainClass::showInstructions}, {"a4", &MainClass::showLevelSelect},
        {"a5", &MainClass::showGameScreen},
    });
}

// Labels are turned into frames once, when this is called, and the action is set on that frame of
// this one clip. A clip looked up anew, such as the transition on each visit to a5, has to be
// armed again.
void MainClass::armLabels(const ClipRef& clip, std::initializer_list<LabelStep> steps) {
    const auto labels = clip->labelMap();
    for (const auto& [label, operation] : steps)
        if (auto it = labels.find(label); it != labels.end()) clip->setFrameAction(it->second, action(operation));
}

// The closure keeps a bare pointer to the shell, so it must not run after the shell is gone.
std::function<void()> MainClass::action(void (MainClass::*operation)()) {
    return [this, operation] { (this->*operation)(); };
}

// The name is part of the handler's key, together with this object, so detachClick() must be given
// the same clip and the same name to remove the listener.
void MainClass::attachClick(const ClipRef& clip, const char* name, void (MainClass::*operation)()) {
    clip->addListener(ClipEvent::Click, key(name), [this, operation](const platform::ClipEventInfo&) {
        (this->*operation)();
    });
}

void MainClass::detachClick(const ClipRef& clip, const char* name) { clip->removeListener(ClipEvent::Click, key(name)); }

// The lock has no flag here: it is read from whether the main timeline's children take the
// pointer. Before launch there is no timeline, and the answer is false.
bool MainClass::inputLocked() const { return GAME_MC && !GAME_MC->childrenPointerEnabled(); }

void MainClass::rateButtonPressed() { playSound("Button"); }

// The local reference ends with the call, so only the slot in host_.Obj keeps the level alive
// behind the returned pointer. Ask again after a level may have been dropped instead of keeping
// the pointer.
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

// With no live level the slot is not examined and the answer is an empty string.
std::string MainClass::levelSlotRefusal(const platform::StoreValue& slot) const {
    auto level = host_.live();
    return level ? level->slotRefusal(slot) : std::string();
}

// Registers readers, not values: each lambda looks at the member when the field is read, so one
// call in the constructor is enough.
void MainClass::buildFields() {
    // Takes a pointer to a ShellFlags member, so one helper serves all those flags. GAME_ONCE
    // belongs to MainClass itself and is therefore added by hand below.
    auto flag = [this](const char* name, bool ShellFlags::*member) {
        fields_.add(name, [this, member] { return platform::FieldValue(this->*member); });
    };
    fields_.add("LEVEL_NUM", [this] { return platform::FieldValue(LEVEL_NUM); });
    fields_.add("GAME_ONCE", [this] { return platform::FieldValue(GAME_ONCE); });
    fields_.add("onLoaderStart", [this] { return platform::FieldValue(onLoaderStart); });
    flag("GAME_STARTED", &ShellFlags::GAME_STARTED);
    flag("GAME_DEACTIVE", &ShellFlags::GAME_DEACTIVE);
    flag("isBackground", &ShellFlags::isBackground);
    flag("BackPressed", &ShellFlags::BackPressed);
    flag("OnLoaderComplete", &ShellFlags::OnLoaderComplete);
    flag("LoadOnce", &ShellFlags::LoadOnce);
    flag("HOME_PRESSED", &ShellFlags::HOME_PRESSED);
    flag("HINT_PRESSED", &ShellFlags::HINT_PRESSED);
    flag("gameInterPause", &ShellFlags::gameInterPause);
    flag("SCREEN_DISMISS", &ShellFlags::SCREEN_DISMISS);
    flag("RequestFilled", &ShellFlags::RequestFilled);
    flag("OnAdComplete", &ShellFlags::OnAdComplete);
    flag("addisposed", &ShellFlags::addisposed);
    flag("ExitAdShow", &ShellFlags::ExitAdShow);
    flag("FinalAdShow", &ShellFlags::FinalAdShow);
    flag("adIsshowed", &ShellFlags::adIsshowed);
    flag("LevelCompletbg", &ShellFlags::LevelCompletbg);
    for (std::size_t k = 1; k < host_.Obj.size(); ++k) {
        // Captures the index and not the level, because host() and drop() change what the slot
        // holds. Obj2 reads "none" until level 2 is hosted, then its class name, and "none" again
        // once it is dropped.
        fields_.add("Obj" + std::to_string(k), [this, k] {
            const auto& level = host_.Obj[k];
            return platform::FieldValue(level ? level->className() : "none");
        });
    }
    // Clip fields read as the instance name of the clip they hold, or "none".
    auto clipField = [this](const std::string& name, std::function<const platform::ClipRef&()> read) {
        fields_.add(name, [read = std::move(read)] {
            const platform::ClipRef& clip = read();
            if (!clip) return platform::FieldValue("none");
            // The main timeline has no instance name of its own: it reads as its symbol.
            return platform::FieldValue(clip->name().empty() && clip->symbol() ? clip->symbol()->name : clip->name());
        });
    };
    // The return type must be spelled out here and in the readers below. Without it the lambda
    // would return a copy, and the reference that clipField reads would point to a temporary.
    clipField("GAME_MC", [this]() -> const platform::ClipRef& { return GAME_MC; });
    clipField("SELECT_CLIP", [this]() -> const platform::ClipRef& { return SELECT_CLIP; });
    clipField("LOADPANCLIP", [this]() -> const platform::ClipRef& { return LOADPANCLIP; });
    clipField("GAME_MC_SUB", [this]() -> const platform::ClipRef& { return host_.GAME_MC_SUB; });
    for (std::size_t k = 1; k < host_.GAME_MC_SUB_LEVEL.size(); ++k)
        clipField("GAME_MC_SUB_LEVEL" + std::to_string(k),
                  [this, k]() -> const platform::ClipRef& { return host_.GAME_MC_SUB_LEVEL[k]; });
    clipField("ADS_SUBCLIP", [this]() -> const platform::ClipRef& { return ADS_SUBCLIP; });
    // An alias of the member, so the lambdas that capture it by reference stay valid after this
    // method returns.
    const HintVideo& hints = hints_;
    fields_.add("interstitialVideoAd", [&hints] {
        return hints.interstitialVideoAd ? platform::FieldValue(hints.interstitialVideoAd->zoneId)
                                         : platform::FieldValue("none");
    });
    fields_.add("zoneStr", [&hints] { return platform::FieldValue(hints.zoneStr); });
    fields_.add("cur_app_id", [&hints] { return platform::FieldValue(hints.cur_app_id); });
    fields_.add("cur_video_zone", [&hints] { return platform::FieldValue(hints.cur_video_zone); });
}

}  // namespace latchkey
