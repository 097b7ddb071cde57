// Splits scenario lines into words, counts a command's arguments and reads their numbers.
#include "app/scenario/words.h"

#include <charconv>

#include "app/scenario/error.h"

namespace latchkey::app {
namespace {

// The carriage return counts as space because getline leaves it at the end of a CRLF line, where
// it would otherwise stick to the last word.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::size_t kShownCharacters = 80;

// Whether the byte continues a UTF-8 sequence, so that a cut never splits a character.
bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<Word> splitLine(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Outside quotes a # ends the line even in the middle of a word: "tap a#b" gives the words
        // tap and a.
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError("a quote is not closed");
            // There are no escapes, so a quoted word cannot contain a quote, but it may hold
            // spaces and #. An empty pair of quotes still gives a word, with empty text.
            word.text = std::string(line.substr(i + 1, close - i - 1));
            word.quoted = true;
            i = close + 1;
            // Refuses "a"b, which would otherwise split into two words with no space between them;
            // a comment may follow directly.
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
        // An empty `out` means the first word, since an empty quoted word still adds its two
        // quotes.
        if (!out.empty()) out += ' ';
        out += word.quoted ? "\"" + word.text + "\"" : word.text;
    }
    return out;
}

std::string quotedWord(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t shown = 0; end < text.size() && shown < kShownCharacters; ++shown) {
        // Each pass takes one byte and the continuation bytes after it, so the limit counts
        // characters. 80 letters are shown whole; 81 are cut to 80 with an ellipsis.
        ++end;
        while (end < text.size() && continuesCharacter(text[end])) ++end;
    }
    if (end == text.size()) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, end)) + "\u2026\"";
}

// `args` excludes the command itself, so args[most] is the first argument too many.
void expectArgs(std::string_view command, std::span<const Word> args, std::size_t least, std::size_t most,
                std::string_view usage) {
    if (args.size() < least) throw ScriptError(std::string(command) + ": missing argument; usage: " + std::string(usage));
    if (args.size() > most)
        throw ScriptError(std::string(command) + ": unexpected argument " + quotedWord(args[most].text) + "; usage: " +
                          std::string(usage));
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end test refuses "12px",
    // and a value beyond 64 bits sets ec. A leading minus is read, but a plus or a space is not.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace latchkey::app
