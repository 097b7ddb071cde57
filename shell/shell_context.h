// What the parts of the shell share: the phone's services, the main timeline, the shell's flags and
// the number of the level chosen; and the small operations every part uses.
#pragma once

#include <string>

#include "platform/clip.h"
#include "platform/services.h"
#include "shell/shell_flags.h"

namespace latchkey {

struct ShellContext : ShellFlags {
    explicit ShellContext(const platform::Services& phone) : services(phone) {}

    platform::Services services;
    platform::ClipRef GAME_MC;  // the main timeline
    int LEVEL_NUM = 0;          // the level chosen on the level select
    bool onLoaderStart = false;  // the loader has passed the point from which the back key asks to exit

    bool onScreen(const char* label) const { return GAME_MC->currentLabel() == label; }
    // The ad SDKs are called only where the app runs on Android; the flags change the same way
    // everywhere.
    bool adsAct() const { return services.app.runningOnAndroid(); }
    void playSound(const std::string& name) { services.sound.play(name); }
    // The whole-screen input lock (Main_DisabledFunc and Main_EnabledFunc).
    void lockInput() {
        GAME_MC->setPointerEnabled(false);
        GAME_MC->setChildrenPointerEnabled(false);
    }
    void unlockInput() {
        GAME_MC->setPointerEnabled(true);
        GAME_MC->setChildrenPointerEnabled(true);
    }
};

}  // namespace latchkey
