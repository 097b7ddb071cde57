// Decimal numbers read from and written as text, for the art's JSON and expressions. The C++ library's
// std::from_chars and std::to_chars do this where they handle floating point; where they do not (the
// WebAssembly build's C++ library), the C library's strtod and snprintf stand in, in the "C" locale
// that such a program always runs in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace latchkey::platform {

// The number the whole text spells, or none when it does not spell one or it is out of a double's
// range (too large, or too small to be told from zero). The callers have checked the text's syntax: digits, '.', an exponent and a sign only.
std::optional<double> readDecimal(std::string_view text);

// The shortest text that reads back as exactly `value`.
std::string writeShortest(double value);

// The stand-ins, always built so that they are tested wherever the tests run.
std::optional<double> readDecimalWithStrtod(std::string_view text);
std::string writeShortestWithSnprintf(double value);

}  // namespace latchkey::platform
