// The diagnostic log's one listener slot. The game runs on one thread, so the slot is a plain pointer.
#include "platform/diagnostics.h"

#include <utility>

namespace latchkey::platform {

namespace {
DiagnosticListener* listening = nullptr;
}  // namespace

DiagnosticListener::DiagnosticListener(DiagnosticHandler handler)
    : handler_(std::move(handler)), previous_(listening) {
    listening = this;
}

DiagnosticListener::~DiagnosticListener() {
    // Listeners are scoped, so the one going is the one listening.
    listening = previous_;
}

void diagnose(std::string_view message) {
    DiagnosticListener* listener = listening;
    if (!listener || listener->handling_ || !listener->handler_) return;
    struct Handling {
        bool& flag;
        explicit Handling(bool& f) : flag(f) { flag = true; }
        ~Handling() { flag = false; }
    } handling(listener->handling_);
    listener->handler_(message);
}

}  // namespace latchkey::platform
