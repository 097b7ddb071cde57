// Breaks a text field's text into the lines it shows: "\n" ends a line, and a line that would be
// wider than the field is broken at a space. Kept apart from SDL_ttf (the width of a piece of text
// comes from a function) so that the rules can be tested without a font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace latchkey::platform {

using MeasureText = std::function<double(const std::string&)>;

// The lines of `text` laid out `maxWidth` wide. Spaces where a line breaks are dropped; a word wider
// than the line stands on a line of its own (the field clips it). An empty paragraph is an empty line.
// A `maxWidth` of zero or less breaks only at "\n".
std::vector<std::string> wrapText(std::string_view text, double maxWidth, const MeasureText& measure);

}  // namespace latchkey::platform
