// Typed reading of the values of the art's JSON objects, with the messages the author sees when a
// value has the wrong kind or size. All of them throw Fault naming the key.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/art_json.h"
#include "platform/geometry.h"

namespace latchkey::platform::art {

// Refuses any key of `object` not in `allowed`; `where` ends the message ("for a rect").
void checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view where);

// The value at `key`, or null when the key is absent.
const Json* field(const Json& object, std::string_view key);

double readNumber(const Json& value, std::string_view key);
// A whole number within [min, max].
int readWhole(const Json& value, std::string_view key, int min, int max);
bool readBool(const Json& value, std::string_view key);
std::string readString(const Json& value, std::string_view key);
Point readPoint(const Json& value, std::string_view key);
// [x, y, w, h] with w and h not negative.
Rect readRect(const Json& value, std::string_view key);
Color readColor(const Json& value, std::string_view key);

// "#rgb", "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseColor(std::string_view text);

}  // namespace latchkey::platform::art
