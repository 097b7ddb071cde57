// Line breaking and fitting for text fields (see text_layout.h).
#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>

namespace latchkey::platform {

namespace {

void wrapParagraph(std::string_view para, double maxWidth, const MeasureText& measure, std::vector<std::string>& out) {
    const std::size_t linesBefore = out.size();
    // Where a word ends: a line may break there.
    auto nextWordEnd = [&](std::size_t from) {
        std::size_t at = para.find_first_not_of(' ', from);
        if (at == std::string_view::npos) return std::string_view::npos;
        at = para.find(' ', at);
        return at == std::string_view::npos ? para.size() : at;
    };

    std::size_t start = 0;  // leading spaces of the paragraph are kept, as an indent
    while (start < para.size()) {
        std::size_t end = nextWordEnd(start);
        if (end == std::string_view::npos) break;  // only spaces are left
        if (maxWidth > 0) {
            for (std::size_t next = nextWordEnd(end); next != std::string_view::npos; next = nextWordEnd(next)) {
                if (measure(std::string(para.substr(start, next - start))) > maxWidth) break;
                end = next;
            }
        } else {
            end = para.find_last_not_of(' ') + 1;
        }
        out.emplace_back(para.substr(start, end - start));
        start = para.find_first_not_of(' ', end);
        if (start == std::string_view::npos) break;
    }
    if (out.size() == linesBefore) out.emplace_back();  // an empty paragraph still takes a line
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, double maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '\r') cleaned.push_back(c);
    std::string_view rest = cleaned;
    while (true) {
        const std::size_t newline = rest.find('\n');
        wrapParagraph(rest.substr(0, newline), maxWidth, measure, lines);
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return lines;
}

int textPixelSize(const TextDef& def, double scale) {
    return std::max(1, static_cast<int>(std::lround(def.size * scale)));
}

TextLayout layoutText(const TextDef& def, const std::string& text, double scale, TextMetrics& metrics) {
    const double boxW = def.box.w * scale, boxH = def.box.h * scale;
    // Half a pixel of slack: the box and the font's sizes are both rounded to whole pixels.
    const double slack = 0.5;
    auto setAt = [&](int pixelSize) {
        TextLayout laid;
        laid.pixelSize = pixelSize;
        // The lines break at the box width in the font's pixels, as wide as the canvas draws them.
        laid.lines = wrapText(text, std::lround(boxW), [&](const std::string& piece) {
            return metrics.lineWidth(piece, pixelSize, def.bold);
        });
        for (const std::string& line : laid.lines)
            laid.width = std::max(laid.width, line.empty() ? 0.0 : metrics.lineWidth(line, pixelSize, def.bold));
        const double skip = std::max(1, metrics.lineSkip(pixelSize, def.bold));
        const auto count = static_cast<double>(laid.lines.size());
        laid.height = skip * count;
        // The last line needs its glyphs' height (the size), not the gap to a next line.
        const double needed = skip * (count - 1) + pixelSize;
        laid.fits = laid.width <= boxW + slack && needed <= boxH + slack;
        return laid;
    };
    const int full = textPixelSize(def, scale);
    TextLayout laid = setAt(full);
    if (def.fit != TextFit::Shrink) return laid;
    const int smallest = std::max(1, full / 2);
    for (int size = full - 1; !laid.fits && size >= smallest; --size) {
        TextLayout smaller = setAt(size);
        if (smaller.fits || size == smallest) laid = std::move(smaller);
    }
    return laid;
}

}  // namespace latchkey::platform
