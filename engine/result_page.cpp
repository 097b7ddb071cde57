// The end of play and the result page with Again and Next level.
#include "engine/level.h"

#include "engine/art_names.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

void Level::REMOVE_LIST() {
    if (gid) gid->stop();
    if (tInt) tInt->stop();
    shell().playStopped();
    detachPanelDrags();
    services().sound.stopAll();
}

void Level::FINAL_PAGE_FUN() {
    GAME_LEVEL->gotoAndStop("FinalPage");
    GAME_LEVEL->child(artnames::kTotalField)->setText(std::to_string(Score));
    // The shell unlocks the input and resets its level-end clip.
    shell().resultShown();
    TIMECNT = 480;
    GAME_SO->clear();
    attachClick(GAME_LEVEL->child("again_btn"), "AGAINBTN_FUN", &Level::AGAINBTN_FUN);
    GAME_LEVEL->child("rateBtn")->addListener(
        ClipEvent::Click, key("rateBtnFun"),
        clipHandler([](Level& level, const ClipRef&) { level.shell().rateRequested(); }));
    attachClick(GAME_LEVEL->child("NextLevel"), "NextLevelFun", &Level::NextLevelFun);
}

void Level::AGAINBTN_FUN() {
    GAME_RESET_FUN();
    GAME_SO->clear();
    if (gid) gid->stop();
    services().sound.stopAll();
    GAME_LEVEL->gotoAndStop("PLAYPAGE");
}

void Level::NextLevelFun() {
    GAME_RESET_FUN();
    GAME_SO->clear();
    if (gid) gid->stop();
    services().sound.stopAll();
    // The shell drops the object, which ends its timers; it stays valid until this handler returns.
    auto keep = shared_from_this();
    shell().nextLevelChosen(levelNumber());
}

}  // namespace latchkey::engine
