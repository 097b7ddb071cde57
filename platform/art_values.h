// Parameters and repeat variables: the names a template body or a repeated element sees, and the
// substitution that turns "$name", "${name}" and "=expression" strings into values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/art_json.h"

namespace latchkey::platform::art {

// The largest number of items that the repeats of one list may produce.
inline constexpr int kMaxRepeatItems = 1000;

// Names in sight at one place of the art; an inner scope sees the names of the scopes around it.
class Scope {
public:
    Scope() = default;
    explicit Scope(const Scope* outer) : outer_(outer) {}

    void define(std::string name, Json value) { names_.emplace_back(std::move(name), std::move(value)); }
    const Json* find(std::string_view name) const;

private:
    const Scope* outer_ = nullptr;
    std::vector<std::pair<std::string, Json>> names_;
};

// Letters, digits and '_', not starting with a digit.
bool isName(std::string_view text);

// A number as the art stores it: whole numbers as integers, so they print without ".0".
Json numberValue(double value);
// `value` with every whole number stored as an integer, so that equal values compare and print alike.
Json canonical(const Json& value);
// A number as text: "3", "-2", "2.5".
std::string formatNumber(double value);
// A whole number within +-1e9 (integer or integral double), if `value` is one.
std::optional<long long> wholeNumber(const Json& value);

// True for a list item of the form {"repeat": {...}, "element": ...}.
bool isRepeat(const Json& item);

// Expands one item of a list: a repeat gives its element once per value of its variable (repeats
// nest), any other item gives itself. `each` gets the unresolved item, the scope it is seen in and
// the bindings that produced it ("i=2, j=1"; empty for a plain item). `produced` counts the items
// repeats have given in this list, against kMaxRepeatItems. Throws Fault on a malformed repeat.
using ListItemFn = std::function<void(const Json& item, const Scope& scope, const std::string& bindings)>;
void expandListItem(const Json& item, const Scope& scope, int& produced, const ListItemFn& each);

// False when `value` holds nothing to substitute or expand (no "$" in a string or key, no string
// starting with "=", no repeat in a list): resolve would give back the value as it is, so a reader may
// read the value itself rather than a resolved copy.
bool needsResolving(const Json& value);

// Substitutes throughout `value` (object keys, nested lists and objects included) and expands the
// repeats of its lists. Throws Fault on an unknown name or a bad expression.
Json resolve(const Json& value, const Scope& scope);

}  // namespace latchkey::platform::art
