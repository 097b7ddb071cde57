// MainClass: construction and start-up, the button sound, the input lock, the level slots and the
// fields the scenario runner reads.
#include "shell/main_class.h"

#include <algorithm>

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

MainClass::MainClass(const platform::Services& services, int levelCount, LevelFactory makeLevel)
    : GAME_MC_SUB_LEVEL(static_cast<std::size_t>(std::max(levelCount, 0)) + 1),
      Obj(GAME_MC_SUB_LEVEL.size()),
      services_(services),
      levelCount_(std::max(levelCount, 0)),
      makeLevel_(std::move(makeLevel)) {
    buildFields();
}

MainClass::~MainClass() {
    // Levels first: their handlers and timers point into the shell.
    for (auto& level : Obj) level.reset();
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

std::shared_ptr<engine::Level> MainClass::liveLevel() const {
    for (const auto& level : Obj)
        if (level) return level;
    return nullptr;
}

void MainClass::dropLevel(int levelNumber) {
    if (!isLevel(levelNumber)) return;
    auto& slot = Obj[static_cast<std::size_t>(levelNumber)];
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
    for (std::size_t k = 1; k < Obj.size(); ++k) {
        fields_.add("Obj" + std::to_string(k), [this, k] {
            const auto& level = Obj[k];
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
    auto member = [this](platform::ClipRef MainClass::*clip) {
        return [this, clip]() -> const platform::ClipRef& { return this->*clip; };
    };
    clipField("GAME_MC", member(&MainClass::GAME_MC));
    clipField("SELECT_CLIP", member(&MainClass::SELECT_CLIP));
    clipField("LOADPANCLIP", member(&MainClass::LOADPANCLIP));
    clipField("GAME_MC_SUB", member(&MainClass::GAME_MC_SUB));
    for (std::size_t k = 1; k < GAME_MC_SUB_LEVEL.size(); ++k)
        clipField("GAME_MC_SUB_LEVEL" + std::to_string(k),
                  [this, k]() -> const platform::ClipRef& { return GAME_MC_SUB_LEVEL[k]; });
    clipField("ADS_SUBCLIP", member(&MainClass::ADS_SUBCLIP));
    fields_.add("interstitialVideoAd", [this] {
        return interstitialVideoAd ? platform::FieldValue(interstitialVideoAd->zoneId) : platform::FieldValue("none");
    });
    fields_.add("zoneStr", [this] { return platform::FieldValue(zoneStr); });
    fields_.add("cur_app_id", [this] { return platform::FieldValue(cur_app_id); });
    fields_.add("cur_video_zone", [this] { return platform::FieldValue(cur_video_zone); });
}

}  // namespace latchkey
