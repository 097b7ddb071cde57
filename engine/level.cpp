// The level object: construction, the start page, Play and Load, set-up of play, reset and the save
// slot; and the field table that scenarios read with `level NAME`.
#include "engine/level.h"

#include <utility>

#include "engine/art_names.h"
#include "engine/level_fields.h"
#include "engine/progress/save_slot.h"
#include "engine/widgets/puzzle_widget.h"
#include "platform/diagnostics.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
// The start page's handlers, attached and detached by these names.
constexpr const char* kPlayPressed = "playPressed";
constexpr const char* kLoadPressed = "loadPressed";
}  // namespace

Level::Level(LevelTables tables, ClipRef root, const platform::Services& services)
    : LevelContext(std::move(tables), std::move(root), services) {}

Level::~Level() { shutdown(); }

void Level::construct(ShellLink* shell) {
    link(weak_from_this(), shell, {&rooms_, &panel_, &drag_, &window_, &hud_, &scripts_});
    saveSlot_ = services().stores.open(tables().storeName);
    rooms_.takeArrows();
    root()->child(artnames::kLoadButton)->gotoAndStop(readSlot() ? 2 : 1);
    buildFields();
    rooms_.armRootFrames();
}

std::optional<ProgressState> Level::readSlot() {
    if (saveSlot_->isEmpty()) return std::nullopt;
    auto reading = progressFromSlot(saveSlot_->data(), tables());
    if (reading.state) return std::move(reading.state);
    // A damaged slot is never loaded; its file is kept aside so nothing is lost.
    services().stage.diagnostics()->tell("save slot " + saveSlot_->name() + " refused: " + reading.fault);
    saveSlot_->setAside();
    return std::nullopt;
}

std::string Level::slotRefusal(const platform::StoreValue& slot) const {
    const SlotReading reading = progressFromSlot(slot, tables());
    return reading.state ? std::string() : reading.fault;
}

void Level::armRateButton() {
    root()->child(artnames::kRateButton)->addListener(
        ClipEvent::Click, key("ratePressed"),
        clipHandler([](Level& level, const ClipRef&) { level.shell().rateRequested(); }));
}

const std::vector<platform::Stage::ChildAhead>& Level::pageSetAtPlayStart() {
    // The start page's video offer, the home menu and the pop-up hidden, no inspection window open.
    static const std::vector<platform::Stage::ChildAhead> set{
        {artnames::kHintDialog, false, {}},
        {artnames::kHomeDialog, false, {}},
        {artnames::kOfflineDialog, false, {}},
        {artnames::kWindowPanel, {}, artnames::kWindowClosed}};
    return set;
}

void Level::showStartPage() {
    startPageShown_ = true;
    root()->gotoAndStop(artnames::kStartPage);
    ClipRef loadButton = root()->child(artnames::kLoadButton);
    if (load()) {
        loadButton->gotoAndStop(2);
        attachClick(loadButton, kLoadPressed, [](Level& level) { level.playFromSlot(); });
    } else {
        loadButton->gotoAndStop(1);
        detachClick(loadButton, kLoadPressed);
        clearSlot();
        resetProgress();
    }
    attachClick(root()->child(artnames::kPlayButton), kPlayPressed, [](Level& level) { level.playFresh(); });
    rooms().nameRoomsAhead({"a1"}, pageSetAtPlayStart());  // where Play goes
    armRateButton();
}

void Level::playFresh() {
    playButtonSound();
    detachClick(root()->child(artnames::kPlayButton), kPlayPressed);
    clearSlot();
    resetProgress();
    shell().freshPlayChosen();
    root()->gotoAndStop("a1");
    startPlay();
    panel_.rebuildOrder();
}

void Level::playFromSlot() {
    playButtonSound();
    detachClick(root()->child(artnames::kLoadButton), kLoadPressed);
    root()->gotoAndStop(roomFrame);
    startPlay();
    panel_.arrange();
    drag_.hideItemsKeptAfterUse();
}

void Level::startPlay() {
    shell().playStarted();
    for (const platform::Stage::ChildAhead& set : pageSetAtPlayStart()) {
        const ClipRef child = root()->child(set.name);
        if (set.visible) child->setVisible(*set.visible);
        if (!set.label.empty()) child->gotoAndStop(set.label);
    }
    started = true;
    rooms_.takeArrows();
    window_.armWindows();
    rooms_.showArrows();
    rooms_.armArrows();
    panel_.armScrolling();
    hud_.armButtons();
    panel_.start();
    hud_.startTimers();
}

void Level::resetProgress() {
    shell().levelReset();
    static_cast<ProgressState&>(*this) = ProgressState::fresh(tables());
    forgetStep();
    rooms_.resetArrowTargets();
    window_.reset();
}

std::optional<platform::StoreValue> Level::saveContents() const {
    // Until the start page has read the slot, this object holds only start values: writing them would
    // replace the player's saved game (a focus loss in the tick between creation and the start page).
    if (!startPageShown_) return std::nullopt;
    // The slot holds the level's keys and nothing else: a key the game never writes (put there by hand,
    // of any size) is dropped here rather than carried from save to save.
    return progressToSlot(progressToSave());
}

void Level::save() {
    auto contents = saveContents();
    if (!contents) return;
    saveSlot_->assign(std::move(*contents));
    // A save the disk refuses is reported by the store; the keys stay in memory and the next save point
    // tries again.
    saveSlot_->flush();
}

bool Level::load() {
    auto stored = readSlot();
    if (!stored) return false;
    static_cast<ProgressState&>(*this) = std::move(*stored);
    forgetStep();
    return true;
}

// The level's fields by the names scenarios read them with (`level NAME`): the save slot's keys, and
// the state of the parts that the slot does not hold.
void Level::buildFields() {
    for (const auto& key : slotKeys())
        fields_.add(key, [this, key] { return slotValue(*this, key); });
    fields_.add(levelfields::kArrowTargets, [this] {
        const auto& labels = rooms_.arrowTargets();
        platform::FieldValue rows = platform::FieldValue::array({"", ""});
        for (const ButtonLabelRow& targets : labels) {
            platform::FieldValue row = platform::FieldValue::array({""});
            for (const Arrow a : kAllArrows)
                row.push_back(targets[a].empty() ? platform::FieldValue(0) : platform::FieldValue(targets[a]));
            rows.push_back(row);
        }
        return rows;
    });
    auto number = [this](const char* name, auto read) {
        fields_.add(name, [read] { return platform::FieldValue(read()); });
    };
    number(levelfields::kCarrying, [this] { return drag_.carrying(); });
    number(levelfields::kWindowByPress, [this] { return window_.openedByPress(); });
    number(levelfields::kOpenWindow, [this] { return window_.openedWindow(); });
    number(levelfields::kNetworkUp, [this] { return hud_.networkUp(); });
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
    const SceneScripts& scripts = tables().scripts;
    for (const auto& [k, hotspot] : scripts.hotspots) {
        addPuzzles(hotspot.closed, addPuzzles);
        addScript(hotspot.closeup);
        addScript(hotspot.picture);
    }
    for (const auto& [k, script] : scripts.roomClips) addScript(script);
    for (const auto& [n, script] : scripts.windows) addScript(script);
}

}  // namespace latchkey::engine
