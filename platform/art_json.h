// A strict JSON reader for the art files. The art is written by hand, so the reader refuses what a
// lenient parser would let through silently (a key given twice, bytes that are not UTF-8) and says
// where the fault is by line and column.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace latchkey::platform::art {

// Objects keep the order of their keys, so faults are reported in the order the author wrote things.
using Json = nlohmann::ordered_json;

struct JsonSyntaxError {
    int line = 1;
    int column = 1;  // in characters, from 1
    std::string message;
};

struct JsonReadResult {
    Json value;
    std::optional<JsonSyntaxError> error;
};

// The line each value starts on, by its JSON pointer ("" for the document, "/rooms/0/items").
using JsonLines = std::map<std::string, int>;

// A key as one segment of a JSON pointer ("~" and "/" escaped).
std::string pointerSegment(std::string_view key);

// Parses one JSON document. A UTF-8 byte order mark at the start is skipped. With `lines`, the line
// of every value is recorded there, for readers that report faults of the values themselves.
JsonReadResult readJson(std::string_view text, JsonLines* lines = nullptr);

}  // namespace latchkey::platform::art
