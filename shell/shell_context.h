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
    platform::ClipRef mainClip;      // the main timeline
    int chosenLevel = 0;             // the level chosen on the level select
    bool backKeyAsksToExit = false;  // the loader has passed the point from which the back key asks to exit

    bool onScreen(const char* label) const { return mainClip->currentLabel() == label; }
    // The ad SDKs are called only where the app runs on Android; the flags change the same way
    // everywhere.
    bool adsAct() const { return services.app.runningOnAndroid(); }
    void playSound(const std::string& name) { services.sound.play(name); }
    // The whole-screen input lock: no clip takes the pointer while it is on.
    void lockInput() {
        mainClip->setPointerEnabled(false);
        mainClip->setChildrenPointerEnabled(false);
    }
    void unlockInput() {
        mainClip->setPointerEnabled(true);
        mainClip->setChildrenPointerEnabled(true);
    }
};

}  // namespace latchkey
