// The queries that read the game's own fields: the live level's progress (flags, pieces taken,
// completed hotspots, the panel, any field by name) and the shell's fields by name. Values are
// written as scenario files write them: numbers bare, booleans yes/no, lists as entries joined by
// spaces.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/scenario/words.h"
#include "platform/inspect.h"
#include "shell/game.h"

namespace latchkey::app {

// `flag F`, `taken I [P]`, `complete K`, `panel`, `level NAME`; `args` follow the query's name.
// Throws ScriptError when no level is live, the field is unknown or the entry is not there.
std::string levelQuery(const Game& game, std::string_view query, std::span<const Word> args);

// `shell NAME`.
std::string shellQuery(const Game& game, std::span<const Word> args);

// A number or boolean as a scenario writes it; absent for anything else.
std::optional<std::string> scalarText(const platform::FieldValue& value);

}  // namespace latchkey::app
