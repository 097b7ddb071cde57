// Reads the game's fields through its FieldTables for the level and shell queries.
#include "app/scenario/fields.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/scenario/error.h"
#include "engine/progress/slot_keys.h"

namespace latchkey::app {
namespace {

namespace slotkeys = engine::slotkeys;

using platform::FieldTable;
using platform::FieldValue;

// Turns a missing level into a ScriptError naming the query, so the code after it can hold a
// reference and needs no null check.
const FieldTable& liveLevel(const Game& game, std::string_view query) {
    const FieldTable* fields = game.levelFields();
    if (!fields) throw ScriptError(std::string(query) + ": no level is live");
    return *fields;
}

// The value comes back by copy, and callers keep it in a local because entry() hands out
// references into it.
FieldValue readField(const FieldTable& fields, std::string_view query, std::string_view owner, std::string_view name) {
    auto value = fields.read(name);
    if (!value) throw ScriptError(std::string(query) + ": " + std::string(owner) + " has no field " + std::string(name));
    return *value;
}

// Writes whole doubles without a fraction: 3.0 gives "3", while 2.5 goes on to the %.15g form and
// stays "2.5".
std::string numberText(double number) {
    // The finite and magnitude tests must come before the cast, since converting a NaN or an
    // out-of-range double to long long is undefined. A whole number of 1e15 or more is left to
    // snprintf, which writes "1e+15".
    if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    char buffer[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

void expectQueryArgs(std::string_view query, std::span<const Word> args, std::size_t least, std::size_t most,
                     std::string_view usage) {
    if (args.size() < least || args.size() > most)
        throw ScriptError(std::string(query) + ": usage: " + std::string(usage));
}

std::size_t indexArg(std::string_view query, const Word& word, std::string_view what) {
    const auto n = parseInteger(word.text);
    // Refusing anything below 1 keeps a query off the unused slot 0, which entry() does not check
    // itself, and stops a negative number from becoming a huge size_t in the cast.
    if (!n || *n < 1) throw ScriptError(std::string(query) + ": " + std::string(what) + " must be a whole number from 1, not " + quotedWord(word.text));
    return static_cast<std::size_t>(*n);
}

// Entry `index` of a list field that keeps its slot 0 unused.
const FieldValue& entry(const FieldValue& list, std::size_t index, std::string_view query, std::string_view field) {
    // The returned reference points into `list`, so the caller's list must outlive it.
    if (!list.is_array()) throw ScriptError(std::string(query) + ": " + std::string(field) + " is not a list");
    if (index >= list.size()) {
        // With size 5 the message says "1 to 4". An empty list is handled apart because size() - 1
        // would wrap around.
        throw ScriptError(std::string(query) + ": " + std::string(field) + " has no entry " + std::to_string(index) +
                          " (it has entries 1 to " + std::to_string(list.empty() ? 0 : list.size() - 1) + ")");
    }
    return list[index];
}

std::string entryText(const FieldValue& value, std::string_view query) {
    const auto text = scalarText(value);
    if (!text) throw ScriptError(std::string(query) + ": the entry is not a number: " + value.dump());
    return *text;
}

// A flat list's entries from `first` on, joined by spaces; absent when an entry is itself a list.
std::optional<std::string> listText(const FieldValue& list, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < list.size(); ++i) {
        auto text = scalarText(list[i]);
        if (!text) {
            // Text entries go in as they are, without quotes; any other entry that is not a number
            // or boolean makes the whole list unwritable.
            if (!list[i].is_string()) return std::nullopt;
            text = list[i].get<std::string>();
        }
        // The test is on the index, not on `out` being empty, so an empty text in first place
        // still gets its separator. From 1, the list [0, 3, 7] gives "3 7".
        if (i > first) out += ' ';
        out += *text;
    }
    return out;
}

}  // namespace

std::optional<std::string> scalarText(const FieldValue& value) {
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return numberText(value.get<double>());
    return std::nullopt;
}

// Each named query checks its own arguments and returns; any other name falls through to the
// `level NAME` reading at the end.
std::string levelQuery(const Game& game, std::string_view query, std::span<const Word> args) {
    const FieldTable& fields = liveLevel(game, query);
    if (query == "flag") {
        expectQueryArgs(query, args, 1, 1, "flag F");
        const FieldValue list = readField(fields, query, "the level", slotkeys::kFlags);
        return entryText(entry(list, indexArg(query, args[0], "F"), query, slotkeys::kFlags), query);
    }
    if (query == "complete") {
        expectQueryArgs(query, args, 1, 1, "complete K");
        const FieldValue list = readField(fields, query, "the level", slotkeys::kFinishedHotspots);
        return entryText(entry(list, indexArg(query, args[0], "K"), query, slotkeys::kFinishedHotspots), query);
    }
    if (query == "taken") {
        expectQueryArgs(query, args, 1, 2, "taken I [P]");
        const std::size_t item = indexArg(query, args[0], "I");
        // A missing P means piece 1, so `taken 3` reads the same entry as `taken 3 1`.
        const std::size_t piece = args.size() > 1 ? indexArg(query, args[1], "P") : 1;
        const FieldValue list = readField(fields, query, "the level", slotkeys::kPiecesTaken);
        // This field is a list of rows, and both levels are counted from 1: `taken 3 2` is entry 2
        // of row 3.
        const FieldValue& row = entry(list, item, query, slotkeys::kPiecesTaken);
        return entryText(entry(row, piece, query, std::string(slotkeys::kPiecesTaken) + " row " + std::to_string(item)), query);
    }
    if (query == "panel") {
        expectQueryArgs(query, args, 0, 0, "panel");
        const FieldValue list = readField(fields, query, "the level", slotkeys::kPanel);
        // An empty panel gives an empty text, which is a valid answer; only a value that is not a
        // list, or one with an unwritable entry, is an error.
        const auto text = list.is_array() ? listText(list, 0) : std::nullopt;
        if (!text) throw ScriptError(std::string("panel: ") + slotkeys::kPanel + " is not a list of items");
        return *text;
    }
    // level NAME
    expectQueryArgs(query, args, 1, 1, "level NAME");
    const std::string& name = args[0].text;
    const FieldValue value = readField(fields, query, "the level", name);
    // Scalars are tried first, then texts, then lists. Lists start at entry 1, so the recorder can
    // number the words of the flags field from flag 1.
    if (auto text = scalarText(value)) return *text;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        // The panel keeps no unused slot; every other list of the level does.
        if (auto text = listText(value, name == slotkeys::kPanel ? 0 : 1)) return *text;
    }
    throw ScriptError("level: " + name + " is not a number, a boolean or a flat list: " + value.dump());
}

// Works without a live level, and unlike `level NAME` it refuses lists.
std::string shellQuery(const Game& game, std::span<const Word> args) {
    expectQueryArgs("shell", args, 1, 1, "shell NAME");
    const std::string& name = args[0].text;
    const FieldValue value = readField(game.shellFields(), "shell", "the shell", name);
    if (auto text = scalarText(value)) return *text;
    if (value.is_string()) return value.get<std::string>();
    throw ScriptError("shell: " + name + " is not a number, a boolean or a text: " + value.dump());
}

}  // namespace latchkey::app
