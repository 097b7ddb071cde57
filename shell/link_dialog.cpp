// The dialog of an unopened link (see link_dialog.h).
#include "shell/link_dialog.h"

namespace latchkey {

using platform::ClipEvent;
using platform::ClipRef;

void LinkDialog::setUp() {
    // A timer rather than a frame listener: a frame listener would make every pointer move count as
    // input the game reads (the recorder writes such moves).
    watch_ = std::make_unique<platform::RepeatingTimer>(shell_.services.loop, kWatchPeriodMs, [this] { showUnopened(); });
    watch_->start();
}

void LinkDialog::showUnopened() {
    const auto link = shell_.services.urls.takeUnopened();
    if (!link) return;
    // A later link takes the place of one still shown: the newest is the one the player asked for.
    ClipRef dialog = shell_.mainClip->child(kDialog);
    dialog->child(kLinkField)->setText(*link);
    ClipRef close = dialog->child(kCloseButton);
    close->setPointerCursor(true);
    close->addListener(ClipEvent::Click, {this, "close"}, [this](const platform::ClipEventInfo&) { this->close(); });
    dialog->setVisible(true);
}

void LinkDialog::close() {
    ClipRef dialog = shell_.mainClip->child(kDialog);
    shell_.playSound("Button");
    dialog->child(kCloseButton)->removeListener(ClipEvent::Click, {this, "close"});
    dialog->setVisible(false);
}

}  // namespace latchkey
