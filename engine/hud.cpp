// The home and hint dialogs, the score and the countdown, and the connectivity watch that pauses play
// and, a second after a failed check, shows the no-connection dialog if the network is still down.
#include "engine/hud.h"

#include "engine/art_names.h"
#include "engine/level.h"

namespace latchkey::engine {

using platform::ClipRef;

namespace {
constexpr platform::TimeMs kNoConnectionDialogMs = 1000;
constexpr int kScorePerSecond = 7;
constexpr int kCountdownSeconds = 480;
}

void Hud::shutdown() {
    gid.reset();
    tInt.reset();
    if (networkWatch_) level_.services().network.changed.disconnect(*networkWatch_);
    networkWatch_.reset();
}

void Hud::armButtons() {
    const ClipRef& root = level_.GAME_LEVEL;
    level_.attachClick(root->child("HOME_BTN"), "HOME_CLICK_FUN", [](Level& level) { level.hud().askExit(); });
    ClipRef home = root->child("HomeMc");
    level_.attachClick(home->child("hmeYesBtn"), "HOME_YES_FUN", [](Level& level) { level.hud().confirmExit(); });
    level_.attachClick(home->child("hmeNoBtn"), "HOME_NO_FUN", [](Level& level) { level.hud().cancelExit(); });
    level_.attachClick(root->child("HINT_BTN"), "HINT_CLICK_FUN", [](Level& level) { level.hud().askHint(); });
    ClipRef hint = root->child("watch_vid");
    level_.attachClick(hint->child("vid_Btn"), "HINT_YES_FUN", [](Level& level) { level.hud().acceptHint(); });
    level_.attachClick(hint->child("vidNo_Btn"), "HINT_NO_FUN", [](Level& level) { level.hud().declineHint(); });
    watchNetwork();
    checkConnection();
}

// A dialog's button: the click sound, the intent told to the shell, the dialog shown or hidden.
void Hud::pressDialogButton(void (ShellLink::*intent)(), const char* dialog, bool show) {
    level_.playButtonSound();
    (level_.shell().*intent)();
    level_.GAME_LEVEL->child(dialog)->setVisible(show);
}

void Hud::askExit() { pressDialogButton(&ShellLink::homeOpened, "HomeMc", true); }
void Hud::cancelExit() { pressDialogButton(&ShellLink::homeClosed, "HomeMc", false); }

void Hud::confirmExit() {
    level_.playButtonSound();
    level_.level().save();
    level_.GAME_LEVEL->child("HomeMc")->setVisible(false);
    // The shell drops the object, which ends its timers and its network watch; it stays valid until
    // this returns.
    auto keep = level_.keepAlive();
    level_.shell().homeConfirmed(level_.levelNumber());
}

void Hud::askHint() { pressDialogButton(&ShellLink::hintOpened, "watch_vid", true); }
void Hud::declineHint() { pressDialogButton(&ShellLink::hintDeclined, "watch_vid", false); }
void Hud::acceptHint() { pressDialogButton(&ShellLink::hintRequested, "watch_vid", false); }

void Hud::watchNetwork() {
    ClipRef popUp = level_.GAME_LEVEL->child("popUp");
    popUp->setVisible(false);
    level_.attachClick(popUp->child("okBtn"), "okBtnFun", [](Level& level) { level.hud().quitOffline(); });
    if (!networkWatch_)
        networkWatch_ = level_.services().network.changed.connect(
            level_.action([](Level& level) { level.hud().checkConnection(); }));
}

void Hud::quitOffline() {
    level_.playButtonSound();
    // The player's progress since the last save is kept: the live level is saved before the exit.
    level_.level().save();
    level_.services().app.exit();
}

void Hud::checkConnection() {
    auto& network = level_.services().network;
    if (network.canList()) {
        for (const auto& info : network.interfaces()) {
            if (info.active) {
                hasWifi = true;
                break;
            }
            hasWifi = false;
        }
    }
    if (hasWifi) {
        level_.GAME_LEVEL->child("popUp")->setVisible(false);
        level_.shell().connectionChanged(true);
        return;
    }
    if (level_.GAME_LEVEL->currentFrame() < 2) return;
    level_.shell().connectionChanged(false);
    level_.delay(kNoConnectionDialogMs, level_.GAME_LEVEL, [](Level& level) {
        // The network can come back within the second: a dialog whose only button closes the game must
        // not report a drop that is over.
        if (level.hud().hasWifi) return;
        level.services().sound.stopAll();
        level.GAME_LEVEL->child("popUp")->setVisible(true);
    });
}

void Hud::startTimers() {
    auto& loop = level_.services().loop;
    gid = std::make_unique<platform::RepeatingTimer>(loop, 1000, level_.action([](Level& level) { level.hud().scoreTimer(); }));
    tInt = std::make_unique<platform::RepeatingTimer>(loop, 1000,
                                                      level_.action([](Level& level) { level.hud().countdownTimer(); }));
    gid->start();
    tInt->start();
    nameNextTexts();
}

bool Hud::countsThisSecond() const {
    const ShellLink& s = level_.shell();
    return s.inPlay() && !s.hintAsked() && !s.appDeactivated() && !s.homeDialogOpen() && !s.pausedForConnection();
}

void Hud::scoreTimer() {
    if (!countsThisSecond()) return;
    level_.Score += kScorePerSecond;
    level_.GAME_LEVEL->child(artnames::kScoreField)->setText(std::to_string(level_.Score));
    nameNextTexts();
}

void Hud::countdownTimer() {
    if (!countsThisSecond()) return;
    level_.TIMECNT -= 1;
    if (level_.TIMECNT <= 0) {
        level_.TIMECNT = kCountdownSeconds;
        tInt->stop();
        tInt->start();
    }
    level_.GAME_LEVEL->child(artnames::kTimeField)->setText(std::to_string(level_.TIMECNT));
    nameNextTexts();
}

// The score and the clock change once a second by known steps: their next texts are named to the
// stage, so that the renderer makes them while the second passes rather than on the frame that
// shows them (making a text costs about as much as the rest of such a frame).
void Hud::nameNextTexts() {
    platform::Stage* stage = level_.GAME_LEVEL->stage();
    if (!stage) return;
    const int nextTime = level_.TIMECNT > 1 ? level_.TIMECNT - 1 : kCountdownSeconds;
    stage->nameNextTexts({{level_.GAME_LEVEL->child(artnames::kScoreField), std::to_string(level_.Score + kScorePerSecond)},
                          {level_.GAME_LEVEL->child(artnames::kTimeField), std::to_string(nextTime)}});
}

}  // namespace latchkey::engine
