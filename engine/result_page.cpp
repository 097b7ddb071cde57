// The end of play and the result page with Again and Next level.
#include "engine/hud.h"

#include "engine/art_names.h"
#include "engine/level.h"
#include "engine/panel.h"

namespace latchkey::engine {

void Hud::endPlay() {
    if (scoreTimer_) scoreTimer_->stop();
    if (countdownTimer_) countdownTimer_->stop();
    level_.shell().playStopped();
    level_.panel().disarmIcons();
    level_.services().sound.stopAll();
}

void Hud::showResultPage() {
    const ClipRef& root = level_.root();
    root->gotoAndStop(artnames::kResultPage);
    root->child(artnames::kTotalField)->setText(std::to_string(level_.score));
    // The shell unlocks the input and resets its level-end clip.
    level_.shell().resultShown();
    level_.secondsLeft = 480;
    level_.level().clearSlot();
    level_.attachClick(root->child(artnames::kAgainButton), "againPressed", [](Level& level) { level.hud().playAgain(); });
    level_.level().armRateButton();
    level_.attachClick(root->child(artnames::kNextLevelButton), "nextLevelPressed", [](Level& level) { level.hud().nextLevel(); });
}

void Hud::leaveResultPage() {
    level_.level().resetProgress();
    level_.level().clearSlot();
    if (scoreTimer_) scoreTimer_->stop();
    level_.services().sound.stopAll();
}

void Hud::playAgain() {
    leaveResultPage();
    level_.root()->gotoAndStop(artnames::kStartPage);
}

void Hud::nextLevel() {
    leaveResultPage();
    // The shell drops the object, which ends its timers; it stays valid until this handler returns.
    auto keep = level_.keepAlive();
    level_.shell().nextLevelChosen(level_.levelNumber());
}

}  // namespace latchkey::engine
