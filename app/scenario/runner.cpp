// The scenario loop: one line read, split and run at a time.
#include "app/scenario/runner.h"

#include "app/scenario/commands.h"
#include "app/scenario/error.h"
#include "app/scenario/words.h"

namespace latchkey::app {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

int runScenario(std::istream& script, const std::string& name, ScenarioContext& context, std::ostream& err) {
    // A strict run ends at the first diagnostic, at the end of the line (or the launch) that raised it.
    auto strictStop = [&]() -> bool {
        if (!context.diagnostics || !context.diagnostics->strictStop()) return false;
        context.out.flush();
        err << *context.diagnostics->strictStop() << '\n';
        err.flush();
        return true;
    };
    if (strictStop()) return kExpectFailed;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // Editors on some systems start a file with a byte order mark; it is not part of the first word.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        auto report = [&](const std::string& what, int status) {
            context.out.flush();
            err << name << ':' << number << ": " << what << '\n';
            err.flush();
            return status;
        };
        try {
            const std::vector<Word> words = splitLine(line);
            if (words.empty()) continue;
            if (context.diagnostics) context.diagnostics->runningLine(number);
            const CommandOutcome outcome = runCommand(context, words);
            context.out.flush();
            if (strictStop()) return kExpectFailed;
            if (!outcome.held) return report(outcome.failure, kExpectFailed);
        } catch (const ScriptError& error) {
            return report(error.what(), kScriptError);
        }
    }
    context.out.flush();
    if (script.bad()) {
        err << "latchkey: cannot read the script " << name << '\n';
        return kScriptError;
    }
    return kScenarioPassed;
}

}  // namespace latchkey::app
