// The level host: the holder's frames, the level objects on their roots and the end page.
#include "shell/level_host.h"

#include <algorithm>

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

// Turns the holder's frames into live levels: showChosenLevel takes the holder and gives its
// labelled frames their actions, host makes a level's object on its root, and saving and ending
// play reach that object later. host and showEndPage use holder_, so showChosenLevel has to come
// first. Roots and objects share the level number as index: three levels give four slots, with
// slot 0 unused. The sizes build on one another, from the count clamped at 0 to roots_ to
// objects_, so the members must stay declared in that order.
LevelHost::LevelHost(ShellContext& shell, engine::ShellLink& link, int levelCount, Factory makeLevel)
    : shell_(shell),
      link_(link),
      levelCount_(std::max(levelCount, 0)),
      makeLevel_(std::move(makeLevel)),
      roots_(static_cast<std::size_t>(levelCount_) + 1),
      objects_(roots_.size()) {}

LevelHost::~LevelHost() { dropAll(); }

void LevelHost::showChosenLevel() {
    holder_ = shell_.mainClip->child("StartGameMc");
    holder_->gotoAndStop(shell_.chosenLevel);
    const auto labels = holder_->labelMap();
    // With three levels, "a1" to "a3" host a level and "a4" is the end page. A label the holder
    // lacks is skipped, and its level is then not hosted.
    for (int k = 1; k <= levelCount_; ++k) {
        if (auto it = labels.find(holderLabel(k)); it != labels.end())
            holder_->setFrameAction(it->second, [this, k] { host(k); });
    }
    // The page after the last level: every room has been escaped.
    if (auto it = labels.find(holderLabel(levelCount_ + 1)); it != labels.end())
        holder_->setFrameAction(it->second, [this] { showEndPage(); });
}

void LevelHost::host(int number) {
    holder_->gotoAndStop(holderLabel(number));
    ClipRef root = holder_->child("MainGameMc" + std::to_string(number));
    const auto k = static_cast<std::size_t>(number);
    roots_[k] = root;
    // On a replay the slot may still hold the earlier object; it is shut down before its successor
    // is made and linked to the same shell.
    drop(number);
    objects_[k] = makeLevel_(number, root, shell_.services, link_);
}

void LevelHost::showEndPage() {
    holder_->gotoAndStop(holderLabel(levelCount_ + 1));
    ClipRef page = holder_->child("EndPage");
    page->child("endBackBtn")->addListener(ClipEvent::Click, {this, "endBackBtn"}, [this](const platform::ClipEventInfo&) {
        shell_.playSound("Button");
        // The flags fall before the move to "a4", so the level select screen comes up with no
        // level in play.
        shell_.homeDialogUp = false;
        shell_.levelInPlay = false;
        shell_.mainClip->gotoAndStop("a4");
    });
}

void LevelHost::drop(int number) {
    if (!isLevel(number)) return;
    auto& slot = objects_[static_cast<std::size_t>(number)];
    if (slot) slot->shutdown();
    // A handler of the level may be running: it holds its own reference until it returns.
    slot.reset();
}

// Lets the references go without the shutdown call that drop makes. A second run finds the slots
// empty and does nothing, as when the shell's destructor has called it before this host's own.
void LevelHost::dropAll() {
    // Levels before the shell: their handlers and timers point into it.
    for (auto& level : objects_) level.reset();
}

platform::ClipRef LevelHost::levelRoot(int number) const {
    return isLevel(number) ? roots_[static_cast<std::size_t>(number)] : platform::ClipRef();
}

std::shared_ptr<engine::Level> LevelHost::levelObject(int number) const {
    return isLevel(number) ? objects_[static_cast<std::size_t>(number)] : nullptr;
}

// Should several slots be filled, the lowest number wins, so a level that is left has to be
// dropped for the next one to be found.
std::shared_ptr<engine::Level> LevelHost::live() const {
    for (const auto& level : objects_)
        if (level) return level;
    return nullptr;
}

void LevelHost::saveLive() {
    if (!shell_.onScreen("a5")) return;
    if (auto level = live()) level->save();
}

std::optional<platform::StoreValue> LevelHost::liveSaveContents() const {
    // The same screen test as in saveLive, so that this reports nothing whenever a save would
    // write nothing.
    if (!shell_.onScreen("a5")) return std::nullopt;
    auto level = live();
    return level ? level->saveContents() : std::nullopt;
}

void LevelHost::endPlay() {
    if (!isLevel(shell_.chosenLevel)) return;
    // Goes by the chosen level, not by live(). The local reference keeps the object alive through
    // both calls, even if one of them leads to its drop.
    if (auto level = objects_[static_cast<std::size_t>(shell_.chosenLevel)]) {
        level->hud().endPlay();
        level->hud().showResultPage();
    }
}

}  // namespace latchkey
