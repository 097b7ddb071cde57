// The link the machine could not open: where no browser could be started for a link the game opens
// (the level's walkthrough after a hint, the privacy policy), the link is shown in a dialog over the
// screen, for the player to read and type into a browser, with a Close button. The game goes on
// behind it as after an opened link; closing it changes nothing else.
#pragma once

#include <memory>

#include "platform/event_loop.h"
#include "shell/shell_context.h"

namespace latchkey {

class LinkDialog {
public:
    // The dialog on the main timeline, its link field and its button (the shell's art contract names them).
    static constexpr const char* kDialog = "linkDialog";
    static constexpr const char* kLinkField = "link_txt";
    static constexpr const char* kCloseButton = "linkCloseBtn";

    explicit LinkDialog(ShellContext& shell) : shell_(shell) {}

    // From the start on: a link the opener has given up on is shown within a tenth of a second.
    void setUp();

private:
    static constexpr platform::TimeMs kWatchPeriodMs = 100;

    void showUnopened();
    void close();

    ShellContext& shell_;
    std::unique_ptr<platform::RepeatingTimer> watch_;
};

}  // namespace latchkey
