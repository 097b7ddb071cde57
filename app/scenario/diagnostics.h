// The diagnostic log during a scenario run. Each note goes to standard error with the scenario line
// that was running, "NAME:LINE: diagnostic: ..." ("NAME: at launch: ..." before the first line). In a
// strict run (--strict) the first note ends the run instead, at the end of the line that raised it.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/diagnostics.h"

namespace latchkey::app {

class ScenarioDiagnostics {
public:
    // Listens to `log` (the session's stage's) from now on: made before the session starts, so that
    // the launch is heard too.
    ScenarioDiagnostics(std::shared_ptr<platform::DiagnosticLog> log, std::string name, std::ostream& err,
                        bool strict);

    // The line the runner is about to run.
    void runningLine(int number) { line_ = number; }

    // In a strict run, once a note was heard: the line that ends the run, naming where it was heard.
    const std::optional<std::string>& strictStop() const { return strictStop_; }

private:
    void heard(std::string_view message);

    std::string name_;
    std::ostream& err_;
    bool strict_;
    int line_ = 0;
    std::optional<std::string> strictStop_;
    platform::DiagnosticListener listener_;  // last: it calls into the members above
};

}  // namespace latchkey::app
