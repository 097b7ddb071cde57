// How a text field's text is laid out in its box: which lines it shows, at which pixel size, and
// whether it fits. One place for the drawing (platform/host's canvas) and the art lint, so that what
// the lint passes is what the player sees. The font is reached through TextMetrics, so that the rules
// need no SDL and can be tested with a stand-in font.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/symbol.h"

namespace latchkey::platform {

using MeasureText = std::function<double(const std::string&)>;

// The lines of `text` laid out `maxWidth` wide. Spaces where a line breaks are dropped; a word wider
// than the line stands on a line of its own (the field clips it). An empty paragraph is an empty line.
// A `maxWidth` of zero or less breaks only at "\n".
std::vector<std::string> wrapText(std::string_view text, double maxWidth, const MeasureText& measure);

// The font's measures at a pixel size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The width in pixels of one line of text; 0 when it cannot be measured.
    virtual double lineWidth(const std::string& line, int pixelSize, bool bold) = 0;
    // The distance from one line's top to the next's.
    virtual int lineSkip(int pixelSize, bool bold) = 0;
};

struct TextLayout {
    int pixelSize = 1;               // the size the lines are set at
    std::vector<std::string> lines;  // as wrapText breaks them at that size
    double width = 0;                // of the widest line, in pixels
    double height = 0;               // of all lines, in pixels
    bool fits = true;                // every line inside the box's width, and the lines (the last one as
                                     // tall as the size) inside its height
};

// A field's text laid out in its box with the box `scale` pixels to a stage pixel. A field whose fit is
// Shrink is set one pixel smaller at a time until it fits, down to half its size (where it is clipped
// like any other field).
TextLayout layoutText(const TextDef& def, const std::string& text, double scale, TextMetrics& metrics);

// The field's set pixel size at a scale (never below 1).
int textPixelSize(const TextDef& def, double scale);

// The one font the game's fields are set in, opened by the machine's side of the platform; null and a
// message saying what is missing when it cannot be found or opened.
std::unique_ptr<TextMetrics> openGameFontMetrics(std::string& error);

}  // namespace latchkey::platform
