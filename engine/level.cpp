// The level object: construction, the start page, Play and Load, set-up of play, reset, the save slot
// and the completion check.
#include "engine/level.h"

#include <utility>

#include "engine/art_names.h"
#include "engine/puzzle_widget.h"
#include "engine/save_slot.h"
#include "platform/diagnostics.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

Level::Level(LevelTables tables, ClipRef root, const platform::Services& services)
    : ProgressState(ProgressState::fresh(tables)),
      GAME_LEVEL(std::move(root)),
      tables_(std::move(tables)),
      services_(services) {
    GME_LBLARR = tables_.buttonLabels;
    GME_IN_WIN_ARR = tables_.windowItems;
    GME_IN_WIN_OBJ_ARR = tables_.windowConsumption;
    OBJECT_PROC_ARR.reserve(tables_.rules.size());
    for (const auto& row : tables_.rules) OBJECT_PROC_ARR.push_back(readRule(row).rule);
}

Level::~Level() { shutdown(); }

void Level::playButtonSound() const { services_.sound.play("Button"); }

void Level::construct(ShellLink* shell) {
    if (!shell) {
        standaloneShell_ = std::make_unique<StandaloneShellLink>();
        shell = standaloneShell_.get();
    }
    shell_ = shell;
    GAME_SO = services_.stores.open(tables_.storeName);
    takeRoomButtons();
    GAME_LEVEL->child("LOADBTN")->gotoAndStop(readSlot() ? 2 : 1);
    buildFields();
    CLIP_PROCESS_FUN();
}

void Level::shutdown() {
    gid.reset();
    tInt.reset();
    if (networkWatch_) services_.network.changed.disconnect(*networkWatch_);
    networkWatch_.reset();
}

platform::ClipHandler Level::clickHandler(void (Level::*operation)()) {
    return [weak = weak_from_this(), operation, pin = identity_](const platform::ClipEventInfo&) {
        if (auto self = weak.lock()) ((*self).*operation)();
    };
}

std::function<void()> Level::action(void (Level::*operation)()) {
    return [weak = weak_from_this(), operation] {
        if (auto self = weak.lock()) ((*self).*operation)();
    };
}

platform::ClipHandler Level::clipHandler(std::function<void(Level&, const ClipRef&)> operation) {
    return
        [weak = weak_from_this(), operation = std::move(operation), pin = identity_](const platform::ClipEventInfo& e) {
            if (auto self = weak.lock()) operation(*self, e.currentTarget);
        };
}

void Level::delay(platform::TimeMs ms, const ClipRef& clip, std::function<void(Level&)> task) {
    const bool tied = static_cast<bool>(clip);
    services_.loop.after(ms, [weak = weak_from_this(), clip, tied, task = std::move(task)] {
        auto self = weak.lock();
        // A delay whose clip has gone (the close-up closed, the room left) does nothing.
        if (!self || (tied && !clip)) return;
        task(*self);
    });
}

void Level::attachClick(const ClipRef& clip, const char* name, void (Level::*operation)()) {
    clip->addListener(ClipEvent::Click, key(name), clickHandler(operation));
}

void Level::detachClick(const ClipRef& clip, const char* name) { clip->removeListener(ClipEvent::Click, key(name)); }

void Level::takeRoomButtons() {
    GME_VIS_BTNARR = {ClipRef(), GAME_LEVEL->child("RightBtn"), GAME_LEVEL->child("LeftBtn"),
                      GAME_LEVEL->child("UpBtn"), GAME_LEVEL->child("DownBtn")};
}

std::optional<ProgressState> Level::readSlot() {
    if (GAME_SO->isEmpty()) return std::nullopt;
    auto reading = progressFromSlot(GAME_SO->data(), tables_);
    if (reading.state) return std::move(reading.state);
    // A damaged slot is never loaded; its file is kept aside so nothing is lost.
    platform::diagnose("save slot " + GAME_SO->name() + " refused: " + reading.fault);
    GAME_SO->setAside();
    return std::nullopt;
}

void Level::CLIP_PROCESS_FUN() {
    GAME_LEVEL->setFrameAction(1, action(&Level::CLIP_PLAY_FUN));
    const auto labels = GAME_LEVEL->labelMap();
    for (int room = 1; room <= tables_.roomCount; ++room) {
        auto it = labels.find("a" + std::to_string(room));
        if (it == labels.end()) continue;
        GAME_LEVEL->setFrameAction(it->second, [weak = weak_from_this(), room] {
            if (auto self = weak.lock()) self->roomEntry(room);
        });
    }
    if (auto final = GAME_LEVEL->frameOfLabel("FinalPage"))
        GAME_LEVEL->setFrameAction(*final, action(&Level::FINAL_PAGE_FUN));
}

void Level::CLIP_PLAY_FUN() {
    startPageShown_ = true;
    GAME_LEVEL->gotoAndStop("PLAYPAGE");
    ClipRef load = GAME_LEVEL->child("LOADBTN");
    if (LOAD_FUN()) {
        load->gotoAndStop(2);
        attachClick(load, "LOADBTN_Fun", &Level::LOADBTN_Fun);
    } else {
        load->gotoAndStop(1);
        detachClick(load, "LOADBTN_Fun");
        GAME_SO->clear();
        GAME_RESET_FUN();
    }
    attachClick(GAME_LEVEL->child("Play_level"), "Play_level_Fun", &Level::Play_level_Fun);
    GAME_LEVEL->child("rateBtn")->addListener(
        ClipEvent::Click, key("rateBtnFun"),
        clipHandler([](Level& level, const ClipRef&) { level.shell().rateRequested(); }));
}

void Level::Play_level_Fun() {
    playButtonSound();
    detachClick(GAME_LEVEL->child("Play_level"), "Play_level_Fun");
    GAME_SO->clear();
    GAME_RESET_FUN();
    shell().freshPlayChosen();
    GAME_LEVEL->gotoAndStop("a1");
    INIT_FUN();
    OBJECT_PROC_FUN();
}

void Level::LOADBTN_Fun() {
    playButtonSound();
    detachClick(GAME_LEVEL->child("LOADBTN"), "LOADBTN_Fun");
    GAME_LEVEL->gotoAndStop(GME_FRAME);
    INIT_FUN();
    OBJ_ARRANGE_FUN();
}

void Level::INIT_FUN() {
    shell().playStarted();
    GAME_LEVEL->child("watch_vid")->setVisible(false);
    GAME_LEVEL->child("HomeMc")->setVisible(false);
    GAME_LEVEL->child("popUp")->setVisible(false);
    GAME_LEVEL->child("IN_WIN_PAN")->gotoAndStop("empty");
    GME_STARTED = true;
    takeRoomButtons();
    IN_WIN_PAN_FUN();
    BTN_VISIBLE_FUN();
    BTN_PROCESS_FUN();
    SCROLL_FUN();
    HINT_HOME_FUN();
    GME_PAN_CLIP = GAME_LEVEL->child("PAN_MC")->child("CONT_MC");
    GME_CAL_CLIP = GAME_LEVEL->child("called");
    GME_IW_CLIP = GAME_LEVEL->child("IN_WIN_PAN");
    OBJECT_DRAG_FUN();
    OBJECT_INIT_FUN();
    gid = std::make_unique<platform::RepeatingTimer>(services_.loop, 1000, action(&Level::gametimer));
    tInt = std::make_unique<platform::RepeatingTimer>(services_.loop, 1000, action(&Level::timerFun));
    gid->start();
    tInt->start();
}

void Level::GAME_RESET_FUN() {
    shell().levelReset();
    static_cast<ProgressState&>(*this) = ProgressState::fresh(tables_);
    GME_LBLARR = tables_.buttonLabels;
    GME_IN_WIN_ARR = tables_.windowItems;
    GME_IN_WIN_OBJ_ARR = tables_.windowConsumption;
}

void Level::SAVE_FUN() {
    // Until the start page has read the slot, this object holds only start values: writing them would
    // replace the player's saved game (a focus loss in the tick between creation and the start page).
    if (!startPageShown_) return;
    // The slot holds the level's keys and nothing else: a key the game never writes (put there by hand,
    // of any size) is dropped here rather than carried from save to save.
    GAME_SO->assign(progressToSlot(*this));
    // A save the disk refuses is reported by the store; the keys stay in memory and the next save point
    // tries again.
    GAME_SO->flush();
}

bool Level::LOAD_FUN() {
    auto stored = readSlot();
    if (!stored) return false;
    static_cast<ProgressState&>(*this) = std::move(*stored);
    return true;
}

void Level::ZOOM_CHECK_FUN(int hotspot) {
    if (hotspot < 1 || hotspot > tables_.hotspotCount) return;
    const auto k = static_cast<std::size_t>(hotspot);
    if (k >= tables_.completion.size() || tables_.completion[k].empty()) return;
    for (const auto& ref : tables_.completion[k])
        if (valueOf(ref) != 1) return;
    COMPLETE_ARR[k] = 1;
}

bool Level::countsThisSecond() const {
    const ShellLink& s = *shell_;
    return s.inPlay() && !s.hintAsked() && !s.appDeactivated() && !s.homeDialogOpen() && !s.pausedForConnection();
}

void Level::gametimer() {
    if (!countsThisSecond()) return;
    Score += 7;
    GAME_LEVEL->child(artnames::kScoreField)->setText(std::to_string(Score));
}

void Level::timerFun() {
    if (!countsThisSecond()) return;
    TIMECNT -= 1;
    if (TIMECNT <= 0) {
        TIMECNT = 480;
        tInt->stop();
        tInt->start();
    }
    GAME_LEVEL->child(artnames::kTimeField)->setText(std::to_string(TIMECNT));
}

void Level::buildFields() {
    for (const auto& key : slotKeys())
        fields_.add(key, [this, key] { return slotValue(*this, key); });
    fields_.add("GME_LBLARR", [this] {
        platform::FieldValue rows = platform::FieldValue::array({"", ""});
        for (std::size_t f = 2; f < GME_LBLARR.size(); ++f) {
            platform::FieldValue row = platform::FieldValue::array({""});
            for (std::size_t b = 1; b < 5; ++b)
                row.push_back(GME_LBLARR[f][b].empty() ? platform::FieldValue(0)
                                                       : platform::FieldValue(GME_LBLARR[f][b]));
            rows.push_back(row);
        }
        return rows;
    });
    auto number = [this](const char* name, auto read) {
        fields_.add(name, [read] { return platform::FieldValue(read()); });
    };
    number("PAN_PRESSED", [this] { return PAN_PRESSED; });
    number("GME_IN_WIN_PRESSED", [this] { return GME_IN_WIN_PRESSED; });
    number("GME_IN_WIN_NUM", [this] { return GME_IN_WIN_NUM; });
    number("hasWifi", [this] { return hasWifi; });
    // The puzzle data and counters of the scene scripts, by the names the level gives them.
    auto addPuzzles = [&](const Steps& steps, auto& self) -> void {
        for (const Step& step : steps) {
            if (step.widget) step.widget->addFields(*this, fields_);
            self(step.body, self);
            self(step.orElse, self);
        }
    };
    auto addScript = [&](const ClipScript& script) {
        for (const auto& [label, steps] : script.states) addPuzzles(steps, addPuzzles);
    };
    for (const auto& [k, hotspot] : tables_.scripts.hotspots) {
        addPuzzles(hotspot.closed, addPuzzles);
        addScript(hotspot.closeup);
        addScript(hotspot.picture);
    }
    for (const auto& [k, script] : tables_.scripts.roomClips) addScript(script);
    for (const auto& [n, script] : tables_.scripts.windows) addScript(script);
}

}  // namespace latchkey::engine
