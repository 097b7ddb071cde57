// The art's JSON reader: a small recursive-descent parser that builds nlohmann values and reports the
// first fault with its line and column. Written here rather than taken from the library because the
// library neither reports duplicate keys nor tells where a value stood.
#include "platform/art_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/number_text.h"

namespace latchkey::platform::art {
namespace {

// readJson drops a byte order mark, checks the whole text as UTF-8 and then has a Reader walk it
// once, building the value. Reader's parse methods share one position with its line and column:
// advance moves it, and each method starts on the first byte of its construct and leaves the
// position just after the last. parseValue picks the method by the first byte, and lists and
// objects come back to it through parseMember one level deeper. A fault is thrown as a Failure
// from any depth, and readJson turns it into a result.
constexpr int kMaxDepth = 200;  // levels of lists and objects

struct Failure {
    JsonSyntaxError error;
};

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The byte offset of the first byte that breaks UTF-8, if any (overlong forms, surrogates and code
// points above U+10FFFF included).
std::optional<std::size_t> firstBadUtf8(std::string_view text) {
    // The offset returned is where the broken character starts, even when a later byte of it is
    // the wrong one, so readJson reports that character's column.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Four lead bytes narrow the range. E0 needs at least A0 and F0 at least 90, since
        // anything lower has a shorter form; ED stops at 9F, just before the surrogates, and F4 at
        // 8F, the end of Unicode. E0 80 80 is refused because 80 is below A0.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // A character cut off by the end of the text is refused here, which also keeps the reads
        // below in bounds.
        if (i + length > n) return i;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return i;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return i;
        }
        i += length;
    }
    return std::nullopt;
}

// Writes the shortest form, cutting the code point into six-bit groups from the right: U+20AC
// gives 2, 02 and 2C, so the bytes E2 82 AC. Surrogates must be ruled out by the caller, or the
// output would not be valid UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view text, JsonLines* lines) : text_(text), lines_(lines) {}

    Json document() {
        skipSpace();
        Json value = parseValue(0);
        skipSpace();
        if (!atEnd()) fail("unexpected text after the end of the document");
        return value;
    }

private:
    std::string_view text_;
    JsonLines* lines_;
    std::string pointer_;  // of the value being read, kept only when lines are recorded
    std::vector<std::pair<std::string, Json>> members_;  // of the objects being read, outermost first
    std::vector<Json> items_;                            // of the lists being read, outermost first
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;

    bool atEnd() const { return pos_ >= text_.size(); }
    // The end of the text reads as a zero byte, which starts no token, so callers can compare
    // without a bounds check. A real zero byte looks the same; describeHere and parseString ask
    // atEnd to tell the two apart.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Must not be called at the end of the text. The column moves only when the next byte starts a
    // new character: for é, the step off C3 leaves it alone and the step off A9 adds one, so the
    // character counts once.
    void advance() {
        const char c = text_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if (atEnd() || !isContinuation(static_cast<unsigned char>(text_[pos_]))) {
            ++column_;
        }
    }

    [[noreturn]] void failAt(int line, int column, std::string message) const {
        throw Failure{{line, column, std::move(message)}};
    }
    [[noreturn]] void fail(std::string message) const { failAt(line_, column_, std::move(message)); }

    // How the character at the position reads in a message.
    std::string describeHere() const {
        if (atEnd()) return "the end of the file";
        const auto c = static_cast<unsigned char>(peek());
        // Other bytes are shown in hex, since one byte of a longer character cannot be printed
        // alone: é gives "byte 0xC3".
        if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        char buf[16];
        std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
        return buf;
    }

    // As advance() over each: white space is ASCII, and what follows it never continues a character.
    void skipSpace() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++column_;
            } else {
                break;
            }
            ++pos_;
        }
    }

    void expect(char c, const char* what) {
        if (peek() != c) fail(std::string("expected ") + what + ", found " + describeHere());
        advance();
    }

    // Reads the value of `segment` (a key or an index) inside the value being read.
    Json parseMember(int depth, const std::string& segment) {
        if (!lines_) return parseValue(depth);
        const std::size_t outer = pointer_.size();
        pointer_ += '/' + pointerSegment(segment);
        Json value = parseValue(depth);
        // Back to the enclosing value's pointer, so that after "/rooms/0" the next element becomes
        // "/rooms/1" and not "/rooms/0/1".
        pointer_.resize(outer);
        return value;
    }

    Json parseValue(int depth) {
        // The document stands at depth 0 and each member one deeper, so 199 is the last depth
        // accepted. This bounds the recursion: a long run of '[' ends in a fault instead of
        // exhausting the stack.
        if (depth >= kMaxDepth) fail("values nested too deeply");
        // Callers have already skipped whitespace, so this is the line of the value's first byte.
        // After a fault the map keeps the entries made so far.
        if (lines_) (*lines_)[pointer_] = line_;
        switch (peek()) {
            case '{':
                return parseObject(depth);
            case '[':
                return parseArray(depth);
            case '"':
                return Json(parseString());
            case 't':
                return parseWord("true", Json(true));
            case 'f':
                return parseWord("false", Json(false));
            case 'n':
                return parseWord("null", Json(nullptr));
            default:
                break;
        }
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber();
        fail("expected a value, found " + describeHere());
    }

    Json parseWord(std::string_view word, Json value) {
        // Tested before moving, so a misspelt word is reported at its first letter. Letters after
        // a complete word, as in "trueish", are left for the caller, which refuses them.
        if (text_.substr(pos_, word.size()) != word) fail("expected a value, found " + describeHere());
        for (std::size_t i = 0; i < word.size(); ++i) advance();
        return value;
    }

    // Keys go straight onto the end of the object's list: the ordered object's own insert searches
    // the list, which made a large object quadratic. The members of the objects being read are
    // gathered on one stack shared by all of them and moved into each object once, at its size: the
    // object's list holds its keys const, so growing it copied every member, values and all. A key
    // given twice is found by looking through the keys of a small object, and through a set of them
    // once the object is large.
    Json parseObject(int depth) {
        constexpr std::size_t kKeysLookedThrough = 16;
        const std::size_t first = members_.size();
        std::unordered_set<std::string> seen;  // the keys, once there are more than kKeysLookedThrough
        advance();  // '{'
        skipSpace();
        if (peek() == '}') {
            advance();
            return Json::object();
        }
        while (true) {
            skipSpace();
            if (peek() != '"') fail("expected a key in double quotes, found " + describeHere());
            const int keyLine = line_, keyColumn = column_;
            std::string key = parseString();
            if (isGivenTwice(key, first, seen, kKeysLookedThrough))
                failAt(keyLine, keyColumn, "the key \"" + key + "\" is given twice");
            skipSpace();
            expect(':', "':' after the key");
            skipSpace();
            Json value = parseMember(depth + 1, key);
            members_.emplace_back(std::move(key), std::move(value));
            skipSpace();
            if (peek() == ',') {
                advance();
                continue;
            }
            if (peek() == '}') {
                advance();
                Json object = Json::object();
                auto& members =
                    static_cast<std::vector<std::pair<const std::string, Json>>&>(object.get_ref<Json::object_t&>());
                members.reserve(members_.size() - first);
                for (std::size_t m = first; m < members_.size(); ++m)
                    members.emplace_back(std::move(members_[m].first), std::move(members_[m].second));
                members_.resize(first);
                return object;
            }
            fail("expected ',' or '}' after a value in an object, found " + describeHere());
        }
    }

    // Whether `key` is among the keys of the object being read (its members from `first` on).
    bool isGivenTwice(const std::string& key, std::size_t first, std::unordered_set<std::string>& seen,
                      std::size_t lookedThrough) const {
        if (members_.size() - first < lookedThrough) {
            return std::any_of(members_.begin() + static_cast<std::ptrdiff_t>(first), members_.end(),
                               [&](const auto& member) { return member.first == key; });
        }
        if (seen.empty()) {
            for (std::size_t m = first; m < members_.size(); ++m) seen.insert(members_[m].first);
        }
        return !seen.insert(key).second;
    }

    // The items of the lists being read are gathered on one stack too, and each list made at its size.
    Json parseArray(int depth) {
        const std::size_t first = items_.size();
        advance();  // '['
        skipSpace();
        if (peek() == ']') {
            advance();
            return Json::array();
        }
        while (true) {
            skipSpace();
            const std::size_t index = items_.size() - first;
            items_.push_back(lines_ ? parseMember(depth + 1, std::to_string(index)) : parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                advance();
                continue;
            }
            if (peek() == ']') {
                advance();
                Json array = Json::array();
                auto& items = array.get_ref<Json::array_t&>();
                items.reserve(items_.size() - first);
                std::move(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end(), std::back_inserter(items));
                items_.resize(first);
                return array;
            }
            fail("expected ',' or ']' after a value in a list, found " + describeHere());
        }
    }

    std::uint32_t parseHex4() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                fail("expected four hexadecimal digits after \\u");
            }
            value = value * 16 + digit;
            advance();
        }
        return value;
    }

    // Appends the characters from the position up to the next quote, backslash or control character
    // at once, moving the column by the characters (not bytes) passed. A string holds no line break.
    void appendPlainRun(std::string& out) {
        const std::size_t start = pos_;
        std::size_t end = pos_;
        int characters = 0;
        while (end < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[end]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            if (!isContinuation(c)) ++characters;
            ++end;
        }
        out.append(text_.data() + start, end - start);
        pos_ = end;
        column_ += characters;
    }

    std::string parseString() {
        const int startLine = line_, startColumn = column_;
        advance();  // opening quote
        std::string out;
        while (true) {
            if (atEnd()) failAt(startLine, startColumn, "the string is not closed");
            const char c = peek();
            if (c == '"') {
                advance();
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character (such as a line break) inside a string");
            if (c != '\\') {
                appendPlainRun(out);
                continue;
            }
            advance();
            const char e = peek();
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    advance();
                    std::uint32_t cp = parseHex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a \\u escape holds half a surrogate pair");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (peek() != '\\' || pos_ + 1 >= text_.size() || text_[pos_ + 1] != 'u') {
                            fail("a \\u escape holds half a surrogate pair");
                        }
                        advance();
                        advance();
                        const std::uint32_t low = parseHex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("a \\u escape holds half a surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    continue;
                }
                default:
                    fail("unknown escape \\" + std::string(atEnd() ? "" : std::string(1, e)) + " in a string");
            }
            advance();
        }
    }

    // Demands at least one digit, which is what refuses "-", "1." and "1e".
    void digits() {
        if (!(peek() >= '0' && peek() <= '9')) fail("a number needs a digit here, found " + describeHere());
        while (peek() >= '0' && peek() <= '9') advance();
    }

    Json parseNumber() {
        const int startLine = line_, startColumn = column_;
        const std::size_t start = pos_;
        bool integral = true;
        if (peek() == '-') advance();
        if (peek() == '0') {
            advance();
            if (peek() >= '0' && peek() <= '9') failAt(startLine, startColumn, "a number may not start with 0");
        } else {
            digits();
        }
        if (peek() == '.') {
            integral = false;
            advance();
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            advance();
            if (peek() == '+' || peek() == '-') advance();
            digits();
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            std::int64_t value = 0;
            // A whole number that does not fit 64 signed bits, such as 9223372036854775808, fails
            // here and goes on to readDecimal. One written with a point or an exponent, even 1.0,
            // skips this step.
            auto [end, ec] = std::from_chars(first, last, value);
            if (ec == std::errc() && end == last) return Json(value);
        }
        const auto value = readDecimal(std::string_view(first, static_cast<std::size_t>(last - first)));
        if (!value) failAt(startLine, startColumn, "the number is out of range");
        return Json(*value);
    }
};

}  // namespace

// A single pass keeps the '~' it writes from being escaped again: "a/b~c" becomes "a~1b~0c".
std::string pointerSegment(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

JsonReadResult readJson(std::string_view text, JsonLines* lines) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (auto bad = firstBadUtf8(text)) {
        // Report where the bad byte stands: continuation bytes never move the column.
        JsonSyntaxError error{1, 1, "not UTF-8 text"};
        for (std::size_t i = 0; i < *bad; ++i) {
            if (text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else if (!isContinuation(static_cast<unsigned char>(text[i]))) {
                ++error.column;
            }
        }
        return {Json(), error};
    }
    try {
        return {Reader(text, lines).document(), std::nullopt};
    } catch (const Failure& failure) {
        // The value beside an error is null, and so is that of a document holding just null, so
        // only `error` tells the two apart.
        return {Json(), failure.error};
    }
}

}  // namespace latchkey::platform::art
