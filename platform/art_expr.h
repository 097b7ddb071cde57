// The arithmetic of the art's "=..." strings: numbers, names, + - * / %, unary minus and parentheses.
// Templates and repeats use it to compute coordinates and frames from their parameters.
#pragma once

#include <functional>
#include <string_view>

#include "platform/art_json.h"

namespace latchkey::platform::art {

// The value of a name, or null when the name is unknown.
using NameLookup = std::function<const Json*(std::string_view name)>;

// Evaluates `text`, which starts with '='. Throws Fault on a syntax error, an unknown name, a name
// whose value is not a number, a division by zero or a result that is not a finite number.
double evaluateExpression(std::string_view text, const NameLookup& lookup);

}  // namespace latchkey::platform::art
