// The shell's fields as the scenario runner reads them (`shell NAME`): the one table that binds the
// names scenario files use, kept from the game's documents, to the shell's members. A name here is
// an outside name: scenario files spell it so, and it stays as it is whatever the member is called.
#include "shell/main_class.h"
#include "shell/shell_field_names.h"

namespace latchkey {

void MainClass::buildFields() {
    auto flag = [this](const char* name, bool ShellFlags::*member) {
        fields_.add(name, [this, member] { return platform::FieldValue(this->*member); });
    };
    fields_.add(shellfields::kChosenLevel, [this] { return platform::FieldValue(chosenLevel); });
    fields_.add("GAME_ONCE", [this] { return platform::FieldValue(bannerStarted); });
    fields_.add("onLoaderStart", [this] { return platform::FieldValue(backKeyAsksToExit); });
    flag("GAME_STARTED", &ShellFlags::levelInPlay);
    flag("GAME_DEACTIVE", &ShellFlags::appInBackground);
    flag("isBackground", &ShellFlags::exitDialogUp);
    flag("BackPressed", &ShellFlags::backKeyPending);
    flag("OnLoaderComplete", &ShellFlags::loaderFrozenByFocus);
    flag("LoadOnce", &ShellFlags::loaderFrozenByExitDialog);
    flag("HOME_PRESSED", &ShellFlags::homeDialogUp);
    flag("HINT_PRESSED", &ShellFlags::hintPending);
    flag("gameInterPause", &ShellFlags::pausedOffline);
    flag("SCREEN_DISMISS", &ShellFlags::hintVideoClosed);
    flag("RequestFilled", &ShellFlags::hintVideoReady);
    flag("OnAdComplete", &ShellFlags::interstitialSpent);
    flag("addisposed", &ShellFlags::interstitialDisposed);
    flag("ExitAdShow", &ShellFlags::interstitialBeforeExit);
    flag("FinalAdShow", &ShellFlags::levelEndInterstitial);
    flag("adIsshowed", &ShellFlags::levelEndAdShown);
    flag("LevelCompletbg", &ShellFlags::levelEnded);
    for (int k = 1; k <= host_.levelCount(); ++k) {
        fields_.add("Obj" + std::to_string(k), [this, k] {
            const auto level = host_.levelObject(k);
            return platform::FieldValue(level ? level->className() : "none");
        });
    }
    // Clip fields read as the instance name of the clip they hold, or "none".
    auto clipField = [this](const std::string& name, std::function<platform::ClipRef()> read) {
        fields_.add(name, [read = std::move(read)] {
            const platform::ClipRef clip = read();
            if (!clip) return platform::FieldValue("none");
            // The main timeline has no instance name of its own: it reads as its symbol.
            return platform::FieldValue(clip->name().empty() && clip->symbol() ? clip->symbol()->name : clip->name());
        });
    };
    clipField("GAME_MC", [this] { return mainClip; });
    clipField("SELECT_CLIP", [this] { return chosenButton; });
    clipField("LOADPANCLIP", [this] { return transitionClip; });
    clipField("GAME_MC_SUB", [this] { return host_.holder(); });
    for (int k = 1; k <= host_.levelCount(); ++k)
        clipField("GAME_MC_SUB_LEVEL" + std::to_string(k), [this, k] { return host_.levelRoot(k); });
    clipField("ADS_SUBCLIP", [this] { return levelEndInner; });
    const HintVideo& hints = hints_;
    fields_.add("interstitialVideoAd", [&hints] {
        return hints.readyVideo() ? platform::FieldValue(hints.readyVideo()->zoneId) : platform::FieldValue("none");
    });
    fields_.add("zoneStr", [&hints] { return platform::FieldValue(hints.lastVideoZone()); });
    fields_.add("cur_app_id", [&hints] { return platform::FieldValue(hints.videoAppId()); });
    fields_.add("cur_video_zone", [&hints] { return platform::FieldValue(hints.videoZone()); });
}

}  // namespace latchkey
