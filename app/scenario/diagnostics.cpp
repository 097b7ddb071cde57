// Where a scenario run's diagnostics go: standard error, or the strict run's stop.
#include "app/scenario/diagnostics.h"

#include <utility>

namespace latchkey::app {

ScenarioDiagnostics::ScenarioDiagnostics(std::shared_ptr<platform::DiagnosticLog> log, std::string name,
                                         std::ostream& err, bool strict)
    : name_(std::move(name)), err_(err), strict_(strict),
      listener_(std::move(log), [this](std::string_view message) { heard(message); }) {}

void ScenarioDiagnostics::heard(std::string_view message) {
    const std::string where = line_ > 0 ? name_ + ':' + std::to_string(line_) + ": " : name_ + ": at launch: ";
    if (!strict_) {
        err_ << where << "diagnostic: " << message << '\n';
        return;
    }
    // Only the first counts: what follows from it in the same line is no news.
    if (!strictStop_) strictStop_ = where + "strict run stopped at a diagnostic: " + std::string(message);
}

}  // namespace latchkey::app
