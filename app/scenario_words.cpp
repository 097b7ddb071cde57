// Splits scenario lines into words and reads their numbers.
#include "app/scenario_words.h"

#include <charconv>

#include "app/scenario_error.h"

namespace latchkey::app {
namespace {

// Turns a scenario line into words, writes words back as one line, and reads integers. The helper
// below decides what separates words, both between them and at the end of an unquoted one. It
// counts a carriage return as a space, so a line ending in CR LF leaves no stray character on its
// last word.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<Word> splitLine(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            // There are no escapes: everything up to the next quote is taken as it stands, "#" and
            // spaces included. For "" the length close - i - 1 is 0, which gives an empty word
            // that still counts.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError("a quote is not closed");
            word.text = std::string(line.substr(i + 1, close - i - 1));
            word.quoted = true;
            i = close + 1;
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                throw ScriptError("a closing quote must end its word");
        } else {
            const std::size_t start = i;
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') throw ScriptError("a quote inside a word");
                ++i;
            }
            word.text = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string joinWords(std::span<const Word> words) {
    std::string out;
    for (const Word& word : words) {
        if (!out.empty()) out += ' ';
        out += word.quoted ? "\"" + word.text + "\"" : word.text;
    }
    return out;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" reads 12 with `at` before
    // the end and is refused.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace latchkey::app
