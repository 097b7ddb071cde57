// The words of one scenario line: split at spaces and tabs, "#" outside quotes starts a comment, a
// word may be quoted with double quotes to hold spaces. Numbers are decimal integers.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace latchkey::app {

struct Word {
    std::string text;
    bool quoted = false;
    bool operator==(const Word&) const = default;
};

// Throws ScriptError for an unterminated quote or a quote inside a word.
std::vector<Word> splitLine(std::string_view line);

// The words as they would be written again: spaces between, quoted words in quotes.
std::string joinWords(std::span<const Word> words);

// A word as an error message shows it: in double quotes, cut after its first 80 characters with "…"
// (a script's bad word can be megabytes long).
std::string quotedWord(std::string_view text);

// The largest count, time or coordinate a line may give.
inline constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// Checks the count of a command's arguments against its usage line: a ScriptError
// "<command>: missing argument; usage: ..." or "...: unexpected argument ..." when it is not from
// `least` to `most`.
void expectArgs(std::string_view command, std::span<const Word> args, std::size_t least, std::size_t most,
                std::string_view usage);

// A decimal integer with an optional minus sign, nothing else; absent when the text is not one or
// does not fit.
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace latchkey::app
