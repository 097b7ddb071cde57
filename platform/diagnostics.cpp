// The diagnostic log's listener slot. A game runs on one thread, so the slot is a plain pointer.
#include "platform/diagnostics.h"

#include <utility>

namespace latchkey::platform {

DiagnosticListener::DiagnosticListener(std::shared_ptr<DiagnosticLog> log, DiagnosticHandler handler)
    : log_(std::move(log)), handler_(std::move(handler)), previous_(log_->listening_) {
    log_->listening_ = this;
}

DiagnosticListener::~DiagnosticListener() {
    // Listeners are scoped, so the one going is the one listening.
    log_->listening_ = previous_;
}

void DiagnosticLog::tell(std::string_view message) {
    DiagnosticListener* listener = listening_;
    if (!listener || listener->handling_ || !listener->handler_) return;
    struct Handling {
        bool& flag;
        explicit Handling(bool& f) : flag(f) { flag = true; }
        ~Handling() { flag = false; }
    } handling(listener->handling_);
    listener->handler_(message);
}

}  // namespace latchkey::platform
