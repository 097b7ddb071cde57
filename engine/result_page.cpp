// The end of play and the result page with Again and Next level.
#include "engine/hud.h"

#include "engine/art_names.h"
#include "engine/level.h"
#include "engine/panel.h"

namespace latchkey::engine {

void Hud::endPlay() {
    if (gid) gid->stop();
    if (tInt) tInt->stop();
    level_.shell().playStopped();
    level_.panel().disarmIcons();
    level_.services().sound.stopAll();
}

void Hud::showResultPage() {
    const ClipRef& root = level_.GAME_LEVEL;
    root->gotoAndStop("FinalPage");
    root->child(artnames::kTotalField)->setText(std::to_string(level_.Score));
    // The shell unlocks the input and resets its level-end clip.
    level_.shell().resultShown();
    level_.TIMECNT = 480;
    level_.level().clearSlot();
    level_.attachClick(root->child("again_btn"), "AGAINBTN_FUN", [](Level& level) { level.hud().playAgain(); });
    level_.level().armRateButton();
    level_.attachClick(root->child("NextLevel"), "NextLevelFun", [](Level& level) { level.hud().nextLevel(); });
}

void Hud::leaveResultPage() {
    level_.level().resetProgress();
    level_.level().clearSlot();
    if (gid) gid->stop();
    level_.services().sound.stopAll();
}

void Hud::playAgain() {
    leaveResultPage();
    level_.GAME_LEVEL->gotoAndStop("PLAYPAGE");
}

void Hud::nextLevel() {
    leaveResultPage();
    // The shell drops the object, which ends its timers; it stays valid until this handler returns.
    auto keep = level_.keepAlive();
    level_.shell().nextLevelChosen(level_.levelNumber());
}

}  // namespace latchkey::engine
