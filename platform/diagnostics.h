// The diagnostic log: one sink for what the game passes over without failing (a call on an absent
// clip, a goto to a label the clip does not have, a save slot refused and why). The game goes on
// exactly as before; a listener only hears of it. The headless runner prints each note on standard
// error, and a strict run stops at the first one, where it happened rather than steps later.
//
// Each stage has its own log (Stage::diagnostics): its clips and the game on it tell that one, so two
// games in one process never hear each other.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace latchkey::platform {

using DiagnosticHandler = std::function<void(std::string_view message)>;

class DiagnosticListener;

class DiagnosticLog {
public:
    DiagnosticLog() = default;
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    // Tells the listener, if there is one; nothing otherwise.
    void tell(std::string_view message);

private:
    friend class DiagnosticListener;
    DiagnosticListener* listening_ = nullptr;
};

// Sends every diagnostic of `log` to `handler` while this lives; the listener before it hears them
// again after. Diagnostics raised by the handler itself are dropped, so that it may touch clips. The
// listener keeps the log, so it may outlive the stage that made it.
class DiagnosticListener {
public:
    DiagnosticListener(std::shared_ptr<DiagnosticLog> log, DiagnosticHandler handler);
    ~DiagnosticListener();
    DiagnosticListener(const DiagnosticListener&) = delete;
    DiagnosticListener& operator=(const DiagnosticListener&) = delete;

private:
    friend class DiagnosticLog;
    std::shared_ptr<DiagnosticLog> log_;
    DiagnosticHandler handler_;
    DiagnosticListener* previous_;
    bool handling_ = false;
};

}  // namespace latchkey::platform
