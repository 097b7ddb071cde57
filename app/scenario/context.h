// What a scenario's commands and queries work on: the running session, the headless stand-ins for
// the phone's network, browser and speaker, and the output that `print` writes to.
#pragma once

#include <ostream>

#include "app/scenario/diagnostics.h"
#include "app/session.h"
#include "platform/device.h"

namespace latchkey::app {

// The headless services, made before the session and kept until after it.
struct HeadlessServices {
    explicit HeadlessServices(bool linkOpener = true) : urls(!linkOpener) {}

    platform::SimulatedNetwork network;
    platform::RecordingUrlOpener urls;
    platform::CountingSoundPlayer sound;

    HostServices host() { return {network, urls, sound}; }
};

struct ScenarioContext {
    Session& session;
    HeadlessServices& services;
    std::ostream& out;
    ScenarioDiagnostics* diagnostics = nullptr;  // the run's diagnostic log; none: not listened to
};

}  // namespace latchkey::app
