// The diagnostic log: one sink for what the game passes over without failing (a call on an absent
// clip, a goto to a label the clip does not have, a save slot refused and why). The game goes on
// exactly as before; a listener only hears of it. The headless runner prints each note on standard
// error, and a strict run stops at the first one, where it happened rather than steps later.
#pragma once

#include <functional>
#include <string_view>

namespace latchkey::platform {

using DiagnosticHandler = std::function<void(std::string_view message)>;

// Sends every diagnostic to `handler` while this lives; the listener before it hears them again after.
// Diagnostics raised by the handler itself are dropped, so that it may touch clips.
class DiagnosticListener {
public:
    explicit DiagnosticListener(DiagnosticHandler handler);
    ~DiagnosticListener();
    DiagnosticListener(const DiagnosticListener&) = delete;
    DiagnosticListener& operator=(const DiagnosticListener&) = delete;

private:
    friend void diagnose(std::string_view message);
    DiagnosticHandler handler_;
    DiagnosticListener* previous_;
    bool handling_ = false;
};

// Tells the listener, if there is one; nothing otherwise.
void diagnose(std::string_view message);

}  // namespace latchkey::platform
