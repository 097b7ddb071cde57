// MainClass: construction and start-up, the button sound, the input lock, the level slots and the
// fields the scenario runner reads.
#include "shell/main_class.h"

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

MainClass::MainClass(const platform::Services& services, LevelFactory makeLevel)
    : services_(services), makeLevel_(std::move(makeLevel)) {
    buildFields();
}

MainClass::~MainClass() {
    // Levels first: their handlers and timers point into the shell.
    Obj1.reset();
    Obj2.reset();
    Obj3.reset();
}

void MainClass::launch() {
    auto& stage = services_.stage;
    mainTimeline_ = stage.create(stage.art().mainSymbol);
    if (!mainTimeline_) return;
    GAME_MC = mainTimeline_;
    GAME_MC->stop();
    GAME_MC->setPosition(0, 0);
    stage.rootPtr()->addChild(mainTimeline_);
    StageInit();
}

void MainClass::StageInit() {
    // The stage is stretched to the screen by the renderer, anchored top-left; taps arrive as clicks.
    services_.app.stageActivated.connect([this] { onResume(); });
    services_.app.activated.connect([this] { handleActivate(); });
    services_.app.deactivated.connect([this] { handleDeactivate(); });
    services_.app.keyPressed.connect([this](platform::KeyPress& press) { handleKeys(press); });
    AdNetworkSetup();
    VideoSdkSetup();
    preloadInterstitialAd();
    VideoRequestFun();
    GAME_START_FUN();
}

void MainClass::GAME_START_FUN() {
    const auto labels = GAME_MC->labelMap();
    const std::pair<const char*, void (MainClass::*)()> screens[] = {
        {"a1", &MainClass::MAIN_LOADER_FUN},    {"a2", &MainClass::PLAY_PAGE_FUN},
        {"a3", &MainClass::INSTRUCTION_PAGE_FUN}, {"a4", &MainClass::LEVEL_SELECT_PAGE_FUN},
        {"a5", &MainClass::GAME_PROCESS_FUN},
    };
    for (const auto& [label, operation] : screens)
        if (auto it = labels.find(label); it != labels.end()) GAME_MC->setFrameAction(it->second, action(operation));
}

std::function<void()> MainClass::action(void (MainClass::*operation)()) {
    return [this, operation] { (this->*operation)(); };
}

void MainClass::attachClick(const ClipRef& clip, const char* name, void (MainClass::*operation)()) {
    clip->addListener(ClipEvent::Click, key(name), [this, operation](const platform::ClipEventInfo&) {
        (this->*operation)();
    });
}

void MainClass::detachClick(const ClipRef& clip, const char* name) { clip->removeListener(ClipEvent::Click, key(name)); }

void MainClass::playSound(const std::string& name) { services_.sound.play(name); }

void MainClass::Main_DisabledFunc() {
    GAME_MC->setPointerEnabled(false);
    GAME_MC->setChildrenPointerEnabled(false);
}

void MainClass::Main_EnabledFunc() {
    GAME_MC->setPointerEnabled(true);
    GAME_MC->setChildrenPointerEnabled(true);
}

bool MainClass::inputLocked() const { return GAME_MC && !GAME_MC->childrenPointerEnabled(); }

void MainClass::rateBtnFun() { playSound("Button"); }

std::shared_ptr<engine::Level>& MainClass::levelSlot(int level) {
    switch (level) {
        case 1: return Obj1;
        case 2: return Obj2;
        default: return Obj3;
    }
}

std::shared_ptr<engine::Level> MainClass::liveLevel() const {
    if (Obj1) return Obj1;
    if (Obj2) return Obj2;
    return Obj3;
}

void MainClass::dropLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > 3) return;
    auto& slot = levelSlot(levelNumber);
    if (slot) slot->shutdown();
    // A handler of the level may be running: it holds its own reference until it returns.
    slot.reset();
}

void MainClass::saveLiveLevel() {
    if (!onScreen("a5")) return;
    if (auto level = liveLevel()) level->SAVE_FUN();
}

const platform::FieldTable* MainClass::levelFields() const {
    auto level = liveLevel();
    return level ? &level->fields() : nullptr;
}

std::string MainClass::levelObjectName() const {
    auto level = liveLevel();
    return level ? level->className() : "none";
}

void MainClass::buildFields() {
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
    for (int k = 1; k <= 3; ++k) {
        fields_.add("Obj" + std::to_string(k), [this, k] {
            auto& slot = const_cast<MainClass*>(this)->levelSlot(k);
            return platform::FieldValue(slot ? slot->className() : "none");
        });
    }
    // Clip fields read as the instance name of the clip they hold, or "none".
    auto clipField = [this](const char* name, platform::ClipRef MainClass::*member) {
        fields_.add(name, [this, member] {
            const platform::ClipRef& clip = this->*member;
            if (!clip) return platform::FieldValue("none");
            // The main timeline has no instance name of its own: it reads as its symbol.
            return platform::FieldValue(clip->name().empty() && clip->symbol() ? clip->symbol()->name : clip->name());
        });
    };
    clipField("GAME_MC", &MainClass::GAME_MC);
    clipField("SELECT_CLIP", &MainClass::SELECT_CLIP);
    clipField("LOADPANCLIP", &MainClass::LOADPANCLIP);
    clipField("GAME_MC_SUB", &MainClass::GAME_MC_SUB);
    clipField("GAME_MC_SUB_LEVEL1", &MainClass::GAME_MC_SUB_LEVEL1);
    clipField("GAME_MC_SUB_LEVEL2", &MainClass::GAME_MC_SUB_LEVEL2);
    clipField("GAME_MC_SUB_LEVEL3", &MainClass::GAME_MC_SUB_LEVEL3);
    clipField("ADS_SUBCLIP", &MainClass::ADS_SUBCLIP);
    fields_.add("interstitialVideoAd", [this] {
        return interstitialVideoAd ? platform::FieldValue(interstitialVideoAd->zoneId) : platform::FieldValue("none");
    });
    fields_.add("zoneStr", [this] { return platform::FieldValue(zoneStr); });
    fields_.add("cur_app_id", [this] { return platform::FieldValue(cur_app_id); });
    fields_.add("cur_video_zone", [this] { return platform::FieldValue(cur_video_zone); });
}

}  // namespace latchkey
