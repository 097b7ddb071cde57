// Runs a scenario: reads it line by line and runs each line as soon as it is read, so that a program
// on the other end of a pipe gets each answer before it sends the next line.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/scenario/context.h"

namespace latchkey::app {

// Exit statuses of a scenario run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kScriptError = 2;

// Runs every line of `script` on the context's session. The first failed `expect` or script error
// ends the run with one line "NAME:LINE: ..." on `err`, and so does, in a strict run, the first
// diagnostic (status kExpectFailed). `name` is the script as the user gave it.
int runScenario(std::istream& script, const std::string& name, ScenarioContext& context, std::ostream& err);

}  // namespace latchkey::app
