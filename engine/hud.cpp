// The level's head-up display: the home and hint dialogs, and the connectivity watch that pauses play
// and, a second after a failed check, shows the no-connection dialog if the network is still down.
#include "engine/level.h"

namespace latchkey::engine {

using platform::ClipRef;

namespace {
constexpr platform::TimeMs kNoConnectionDialogMs = 1000;
}

void Level::HINT_HOME_FUN() {
    attachClick(GAME_LEVEL->child("HOME_BTN"), "HOME_CLICK_FUN", &Level::HOME_CLICK_FUN);
    ClipRef home = GAME_LEVEL->child("HomeMc");
    attachClick(home->child("hmeYesBtn"), "HOME_YES_FUN", &Level::HOME_YES_FUN);
    attachClick(home->child("hmeNoBtn"), "HOME_NO_FUN", &Level::HOME_NO_FUN);
    attachClick(GAME_LEVEL->child("HINT_BTN"), "HINT_CLICK_FUN", &Level::HINT_CLICK_FUN);
    ClipRef hint = GAME_LEVEL->child("watch_vid");
    attachClick(hint->child("vid_Btn"), "HINT_YES_FUN", &Level::HINT_YES_FUN);
    attachClick(hint->child("vidNo_Btn"), "HINT_NO_FUN", &Level::HINT_NO_FUN);
    INTERNETCHECKFUN();
    isConnectionOn();
}

void Level::HOME_CLICK_FUN() {
    playButtonSound();
    shell().homeOpened();
    GAME_LEVEL->child("HomeMc")->setVisible(true);
}

void Level::HOME_NO_FUN() {
    playButtonSound();
    shell().homeClosed();
    GAME_LEVEL->child("HomeMc")->setVisible(false);
}

void Level::HOME_YES_FUN() {
    playButtonSound();
    SAVE_FUN();
    GAME_LEVEL->child("HomeMc")->setVisible(false);
    // The shell drops the object, which ends its timers and its network watch; it stays valid until
    // this returns.
    auto keep = shared_from_this();
    shell().homeConfirmed(levelNumber());
}

void Level::HINT_CLICK_FUN() {
    playButtonSound();
    shell().hintOpened();
    GAME_LEVEL->child("watch_vid")->setVisible(true);
}

void Level::HINT_NO_FUN() {
    playButtonSound();
    shell().hintDeclined();
    GAME_LEVEL->child("watch_vid")->setVisible(false);
}

void Level::HINT_YES_FUN() {
    playButtonSound();
    shell().hintRequested();
    GAME_LEVEL->child("watch_vid")->setVisible(false);
}

void Level::INTERNETCHECKFUN() {
    ClipRef popUp = GAME_LEVEL->child("popUp");
    popUp->setVisible(false);
    attachClick(popUp->child("okBtn"), "okBtnFun", &Level::okBtnFun);
    if (!networkWatch_) networkWatch_ = services_.network.changed.connect(action(&Level::onNetwork_ChangeHandler));
}

void Level::onNetwork_ChangeHandler() { isConnectionOn(); }

void Level::okBtnFun() {
    playButtonSound();
    // The player's progress since the last save is kept: the live level is saved before the exit.
    SAVE_FUN();
    services_.app.exit();
}

void Level::isConnectionOn() {
    if (services_.network.canList()) {
        for (const auto& info : services_.network.interfaces()) {
            if (info.active) {
                hasWifi = true;
                break;
            }
            hasWifi = false;
        }
    }
    if (hasWifi) {
        GAME_LEVEL->child("popUp")->setVisible(false);
        shell().connectionChanged(true);
        return;
    }
    if (GAME_LEVEL->currentFrame() < 2) return;
    shell().connectionChanged(false);
    delay(kNoConnectionDialogMs, GAME_LEVEL, [](Level& level) {
        // The network can come back within the second: a dialog whose only button closes the game must
        // not report a drop that is over.
        if (level.hasWifi) return;
        level.services().sound.stopAll();
        level.GAME_LEVEL->child("popUp")->setVisible(true);
    });
}

}  // namespace latchkey::engine
