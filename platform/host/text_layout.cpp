// Line breaking for text fields (see text_layout.h).
#include "platform/host/text_layout.h"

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

}  // namespace latchkey::platform
