// The facts a scenario can check (`expect`) or print (`print`): the state of clips on the stage, the
// game's fields, the screen, the save slots and what the phone's services recorded.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/scenario/context.h"
#include "app/scenario/words.h"
#include "platform/store.h"

namespace latchkey::app {

struct QueryAnswer {
    std::string text;
    bool textField = false;  // the text of a text field: written in double quotes

    // The answer as `print` writes it and as an `expect` would spell it.
    std::string written() const { return textField ? "\"" + text + "\"" : text; }
};

// `slot N` as it reads: "saved" when the save slot of level N holds data on disk, else "empty".
std::string slotState(const platform::StoreFolder& stores, std::int64_t level);

// Answers the query `words` (its name first). Throws ScriptError when it cannot be answered.
QueryAnswer answerQuery(ScenarioContext& context, std::span<const Word> words);

}  // namespace latchkey::app
