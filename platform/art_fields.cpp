// The typed readers of art values. Messages quote the key as the author wrote it.
#include "platform/art_fields.h"

#include <algorithm>
#include <cmath>

#include "platform/art_fault.h"
#include "platform/art_values.h"

namespace latchkey::platform::art {
namespace {

// Checks JSON values and converts them to plain types, throwing a Fault that quotes the key when a
// value does not fit. A caller typically rejects stray keys with checkKeys(), fetches a value with
// field(), and hands it to the reader for its type. Because mustBe() never returns, the code after
// a failed check can rely on the type. parseColor() is the exception: it answers with an empty
// optional, which readColor() turns into a Fault.
[[noreturn]] void mustBe(std::string_view key, std::string_view what) {
    throw Fault{inQuotes(key) + " must be " + std::string(what)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view where) {
    for (const auto& [key, unused] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw Fault{"unknown key " + inQuotes(key) + " " + std::string(where)};
        }
    }
}

// Returns a pointer into the object, valid only while that object lives unchanged. A key present
// with a JSON null gives a non-null pointer, so only an absent key reads as missing.
const Json* field(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

double readNumber(const Json& value, std::string_view key) {
    if (!value.is_number()) mustBe(key, "a number");
    return value.get<double>();
}

int readWhole(const Json& value, std::string_view key, int min, int max) {
    const auto whole = wholeNumber(value);
    if (!whole) mustBe(key, "a whole number");
    // The range is tested before the cast; since min and max are ints, the narrowing below cannot
    // lose anything.
    if (*whole < min || *whole > max) {
        throw Fault{inQuotes(key) + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                    std::to_string(*whole)};
    }
    return static_cast<int>(*whole);
}

bool readBool(const Json& value, std::string_view key) {
    if (!value.is_boolean()) mustBe(key, "true or false");
    return value.get<bool>();
}

std::string readString(const Json& value, std::string_view key) {
    if (!value.is_string()) mustBe(key, "a string");
    return value.get<std::string>();
}

Point readPoint(const Json& value, std::string_view key) {
    // The array and size tests must come before the indexing, which relies on both elements being
    // there.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        mustBe(key, "[x, y]");
    }
    return {value[0].get<double>(), value[1].get<double>()};
}

Rect readRect(const Json& value, std::string_view key) {
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
        mustBe(key, "[x, y, w, h]");
    }
    const Rect r{value[0].get<double>(), value[1].get<double>(), value[2].get<double>(), value[3].get<double>()};
    // Zero width or height is accepted, and x and y may be negative.
    if (r.w < 0 || r.h < 0) throw Fault{inQuotes(key) + " has a negative size"};
    return r;
}

std::optional<Color> parseColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    // Checking the digits first means pair and single never compute with the -1 that hexDigit()
    // gives for a bad character.
    for (char c : digits) {
        if (hexDigit(c) < 0) return std::nullopt;
    }
    auto pair = [&](std::size_t i) {
        return static_cast<std::uint8_t>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]));
    };
    // Multiplying by 17 doubles the digit: "8" becomes 8 * 17 = 136, the same as "88", and "f"
    // becomes 255.
    auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(hexDigit(digits[i]) * 17); };
    // The length excludes the '#'. Only the eight-digit form carries alpha, the others are opaque,
    // and a four-digit form is refused.
    switch (digits.size()) {
        case 3:
            return Color{single(0), single(1), single(2), 255};
        case 6:
            return Color{pair(0), pair(2), pair(4), 255};
        case 8:
            return Color{pair(0), pair(2), pair(4), pair(6)};
        default:
            return std::nullopt;
    }
}

Color readColor(const Json& value, std::string_view key) {
    const std::string text = readString(value, key);
    const auto color = parseColor(text);
    if (!color) {
        throw Fault{"bad colour " + inQuotes(text) + " in " + inQuotes(key) + " (expected #rgb, #rrggbb or #rrggbbaa)"};
    }
    return *color;
}

}  // namespace latchkey::platform::art
