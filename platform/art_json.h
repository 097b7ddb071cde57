// A strict JSON reader for the art files. The art is written by hand, so the reader refuses what a
// lenient parser would let through silently (a key given twice, bytes that are not UTF-8) and says
// where the fault is by line and column.
#pragma once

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

// Parses one JSON document. A UTF-8 byte order mark at the start is skipped.
JsonReadResult readJson(std::string_view text);

}  // namespace latchkey::platform::art
