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
    scoreTimer_.reset();
    countdownTimer_.reset();
    if (networkWatch_) level_.services().network.changed.disconnect(*networkWatch_);
    networkWatch_.reset();
}

void Hud::armButtons() {
    const ClipRef& root = level_.root();
    level_.attachClick(root->child(artnames::kHomeButton), "homePressed", [](Level& level) { level.hud().askExit(); });
    ClipRef home = root->child(artnames::kHomeDialog);
    level_.attachClick(home->child(artnames::kHomeYes), "homeYesPressed", [](Level& level) { level.hud().confirmExit(); });
    level_.attachClick(home->child(artnames::kHomeNo), "homeNoPressed", [](Level& level) { level.hud().cancelExit(); });
    level_.attachClick(root->child(artnames::kHintButton), "hintPressed", [](Level& level) { level.hud().askHint(); });
    ClipRef hint = root->child(artnames::kHintDialog);
    level_.attachClick(hint->child(artnames::kHintYes), "hintYesPressed", [](Level& level) { level.hud().acceptHint(); });
    level_.attachClick(hint->child(artnames::kHintNo), "hintNoPressed", [](Level& level) { level.hud().declineHint(); });
    watchNetwork();
    checkConnection();
}

// A dialog's button: the click sound, the intent told to the shell, the dialog shown or hidden.
void Hud::pressDialogButton(void (ShellLink::*intent)(), const char* dialog, bool show) {
    level_.playButtonSound();
    (level_.shell().*intent)();
    level_.root()->child(dialog)->setVisible(show);
}

void Hud::askExit() { pressDialogButton(&ShellLink::homeOpened, artnames::kHomeDialog, true); }
void Hud::cancelExit() { pressDialogButton(&ShellLink::homeClosed, artnames::kHomeDialog, false); }

void Hud::confirmExit() {
    level_.playButtonSound();
    level_.level().save();
    level_.root()->child(artnames::kHomeDialog)->setVisible(false);
    // The shell drops the object, which ends its timers and its network watch; it stays valid until
    // this returns.
    auto keep = level_.keepAlive();
    level_.shell().homeConfirmed(level_.levelNumber());
}

void Hud::askHint() { pressDialogButton(&ShellLink::hintOpened, artnames::kHintDialog, true); }
void Hud::declineHint() { pressDialogButton(&ShellLink::hintDeclined, artnames::kHintDialog, false); }
void Hud::acceptHint() { pressDialogButton(&ShellLink::hintRequested, artnames::kHintDialog, false); }

void Hud::watchNetwork() {
    ClipRef offline = level_.root()->child(artnames::kOfflineDialog);
    offline->setVisible(false);
    level_.attachClick(offline->child(artnames::kOfflineOk), "offlineOkPressed", [](Level& level) { level.hud().quitOffline(); });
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
                networkUp_ = true;
                break;
            }
            networkUp_ = false;
        }
    }
    if (networkUp_) {
        level_.root()->child(artnames::kOfflineDialog)->setVisible(false);
        level_.shell().connectionChanged(true);
        return;
    }
    if (level_.root()->currentFrame() < 2) return;
    level_.shell().connectionChanged(false);
    level_.delay(kNoConnectionDialogMs, level_.root(), [](Level& level) {
        // The network can come back within the second: a dialog whose only button closes the game must
        // not report a drop that is over.
        if (level.hud().networkUp()) return;
        level.services().sound.stopAll();
        level.root()->child(artnames::kOfflineDialog)->setVisible(true);
    });
}

void Hud::startTimers() {
    auto& loop = level_.services().loop;
    scoreTimer_ = std::make_unique<platform::RepeatingTimer>(loop, 1000, level_.action([](Level& level) { level.hud().countScore(); }));
    countdownTimer_ = std::make_unique<platform::RepeatingTimer>(loop, 1000,
                                                      level_.action([](Level& level) { level.hud().countDown(); }));
    scoreTimer_->start();
    countdownTimer_->start();
    nameNextTexts();
}

bool Hud::countsThisSecond() const {
    const ShellLink& s = level_.shell();
    return s.inPlay() && !s.hintAsked() && !s.appDeactivated() && !s.homeDialogOpen() && !s.pausedForConnection();
}

void Hud::countScore() {
    if (!countsThisSecond()) return;
    level_.score += kScorePerSecond;
    level_.root()->child(artnames::kScoreField)->setText(std::to_string(level_.score));
    nameNextTexts();
}

void Hud::countDown() {
    if (!countsThisSecond()) return;
    level_.secondsLeft -= 1;
    if (level_.secondsLeft <= 0) {
        level_.secondsLeft = kCountdownSeconds;
        countdownTimer_->stop();
        countdownTimer_->start();
    }
    level_.root()->child(artnames::kTimeField)->setText(std::to_string(level_.secondsLeft));
    nameNextTexts();
}

// The score and the clock change once a second by known steps: their next texts are named to the
// stage, so that the renderer makes them while the second passes rather than on the frame that
// shows them (making a text costs about as much as the rest of such a frame).
void Hud::nameNextTexts() {
    platform::Stage* stage = level_.root()->stage();
    if (!stage) return;
    const int nextTime = level_.secondsLeft > 1 ? level_.secondsLeft - 1 : kCountdownSeconds;
    stage->nameNextTexts({{level_.root()->child(artnames::kScoreField), std::to_string(level_.score + kScorePerSecond)},
                          {level_.root()->child(artnames::kTimeField), std::to_string(nextTime)}});
}

}  // namespace latchkey::engine
