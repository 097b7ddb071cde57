// The level host: the holder's frames, the level objects on their roots and the end page.
#include "shell/level_host.h"

#include <algorithm>

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

LevelHost::LevelHost(ShellContext& shell, engine::ShellLink& link, int levelCount, Factory makeLevel)
    : GAME_MC_SUB_LEVEL(static_cast<std::size_t>(std::max(levelCount, 0)) + 1),
      Obj(GAME_MC_SUB_LEVEL.size()),
      shell_(shell),
      link_(link),
      levelCount_(std::max(levelCount, 0)),
      makeLevel_(std::move(makeLevel)) {}

LevelHost::~LevelHost() { dropAll(); }

void LevelHost::showChosenLevel() {
    GAME_MC_SUB = shell_.GAME_MC->child("StartGameMc");
    GAME_MC_SUB->gotoAndStop(shell_.LEVEL_NUM);
    const auto labels = GAME_MC_SUB->labelMap();
    for (int k = 1; k <= levelCount_; ++k) {
        if (auto it = labels.find(holderLabel(k)); it != labels.end())
            GAME_MC_SUB->setFrameAction(it->second, [this, k] { host(k); });
    }
    // The page after the last level: every room has been escaped.
    if (auto it = labels.find(holderLabel(levelCount_ + 1)); it != labels.end())
        GAME_MC_SUB->setFrameAction(it->second, [this] { showEndPage(); });
}

void LevelHost::host(int number) {
    GAME_MC_SUB->gotoAndStop(holderLabel(number));
    ClipRef root = GAME_MC_SUB->child("MainGameMc" + std::to_string(number));
    const auto k = static_cast<std::size_t>(number);
    GAME_MC_SUB_LEVEL[k] = root;
    drop(number);
    Obj[k] = makeLevel_(number, root, shell_.services, link_);
}

void LevelHost::showEndPage() {
    GAME_MC_SUB->gotoAndStop(holderLabel(levelCount_ + 1));
    ClipRef page = GAME_MC_SUB->child("EndPage");
    page->child("endBackBtn")->addListener(ClipEvent::Click, {this, "endBackBtn"}, [this](const platform::ClipEventInfo&) {
        shell_.playSound("Button");
        shell_.HOME_PRESSED = false;
        shell_.GAME_STARTED = false;
        shell_.GAME_MC->gotoAndStop("a4");
    });
}

void LevelHost::drop(int number) {
    if (!isLevel(number)) return;
    auto& slot = Obj[static_cast<std::size_t>(number)];
    if (slot) slot->shutdown();
    // A handler of the level may be running: it holds its own reference until it returns.
    slot.reset();
}

void LevelHost::dropAll() {
    // Levels before the shell: their handlers and timers point into it.
    for (auto& level : Obj) level.reset();
}

std::shared_ptr<engine::Level> LevelHost::live() const {
    for (const auto& level : Obj)
        if (level) return level;
    return nullptr;
}

void LevelHost::saveLive() {
    if (!shell_.onScreen("a5")) return;
    if (auto level = live()) level->save();
}

void LevelHost::endPlay() {
    if (!isLevel(shell_.LEVEL_NUM)) return;
    if (auto level = Obj[static_cast<std::size_t>(shell_.LEVEL_NUM)]) {
        level->hud().endPlay();
        level->hud().showResultPage();
    }
}

}  // namespace latchkey
