// The commands of a scenario line: the clock, the pointer, keys and focus, the network and the ad
// networks, checks, prints, screenshots and dumps.
#pragma once

#include <span>
#include <string>

#include "app/scenario/context.h"
#include "app/scenario/words.h"

namespace latchkey::app {

struct CommandOutcome {
    bool held = true;     // false when an `expect` did not hold
    std::string failure;  // then: "expected QUERY = VALUE, found ACTUAL"
};

// Runs one command (its name first; `words` is not empty). Throws ScriptError when the line cannot
// be run as written.
CommandOutcome runCommand(ScenarioContext& context, std::span<const Word> words);

}  // namespace latchkey::app
