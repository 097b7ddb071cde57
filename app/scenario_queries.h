// The facts a scenario can check (`expect`) or print (`print`): the state of clips on the stage, the
// game's fields, the screen, the save slots and what the phone's services recorded.
#pragma once

#include <span>
#include <string>

#include "app/scenario_context.h"
#include "app/scenario_words.h"

namespace latchkey::app {

struct QueryAnswer {
    std::string text;
    bool textField = false;  // the text of a text field: written in double quotes

    // The answer as `print` writes it and as an `expect` would spell it.
    std::string written() const { return textField ? "\"" + text + "\"" : text; }
};

// Answers the query `words` (its name first). Throws ScriptError when it cannot be answered.
QueryAnswer answerQuery(ScenarioContext& context, std::span<const Word> words);

}  // namespace latchkey::app
