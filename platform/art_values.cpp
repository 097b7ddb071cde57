// Substitution of parameters and repeat variables into the art's JSON values. Strings are read as:
// "$name" (the value itself, any kind), "=..." (arithmetic), text with "${name}" pieces; "$$" and a
// leading "==" stand for a plain "$" and "=".
#include "platform/art_values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/art_expr.h"
#include "platform/art_fault.h"
#include "platform/number_text.h"

namespace latchkey::platform::art {
namespace {

// The text a value gives inside a longer string.
std::string textOf(const Json& value, std::string_view name, std::string_view where) {
    if (value.is_string()) return value.get<std::string>();
    // Goes through formatNumber so that whole numbers show no decimal point: 3.0 gives "3" inside
    // a name or text.
    if (value.is_number()) return formatNumber(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    throw Fault{"the value of " + inQuotes(name) + " is not text or a number, in " + inQuotes(where)};
}

// Replaces the "${name}" pieces of `text` and turns "$$" into "$".
std::string interpolate(const std::string& text, const Scope& scope) {
    // Inserted values are not searched again, so a "$" that comes from a parameter stays as it is.
    // "$${x}" gives the plain text "${x}".
    if (text.find('$') == std::string::npos) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "$" at the very end has nothing to introduce and is kept. So is one before any
        // character other than "$" or "{", further down: "cost $5" stays unchanged.
        if (c != '$' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        if (text[i + 1] == '$') {
            out += '$';
            ++i;
            continue;
        }
        if (text[i + 1] != '{') {
            out += c;
            continue;
        }
        const std::size_t close = text.find('}', i + 2);
        if (close == std::string::npos) throw Fault{"\"${\" without \"}\" in " + inQuotes(text)};
        const std::string name = text.substr(i + 2, close - i - 2);
        if (!isName(name)) throw Fault{"bad name " + inQuotes(name) + " in " + inQuotes(text)};
        const Json* value = scope.find(name);
        if (!value) throw Fault{"unknown name " + inQuotes(name) + " in " + inQuotes(text)};
        out += textOf(*value, name, text);
        // Continues after the closing brace, as the loop adds one. For "${ab}" at 0 the brace is
        // at 4 and the name is the two characters from 2.
        i = close;
    }
    return out;
}

Json resolveString(const std::string& text, const Scope& scope) {
    // Must be tested before the single "=", which would match these strings too. One "=" is
    // dropped and the rest is ordinary text: "==a" gives "=a".
    if (text.starts_with("==")) return Json(interpolate(text.substr(1), scope));
    if (text.starts_with("=")) {
        return numberValue(evaluateExpression(text, [&](std::string_view name) { return scope.find(name); }));
    }
    // Only a string that is nothing but "$name" keeps the kind of its value: with n as 3, "$n"
    // gives the number 3 and "${n}" the text "3". "$$" fails the name test and goes on to
    // interpolate.
    if (text.size() > 1 && text[0] == '$' && isName(std::string_view(text).substr(1))) {
        const Json* value = scope.find(std::string_view(text).substr(1));
        if (!value) throw Fault{"unknown name " + inQuotes(text.substr(1)) + " in " + inQuotes(text)};
        return *value;
    }
    return Json(interpolate(text, scope));
}

long long repeatBound(const Json& range, const char* key, const Scope& scope) {
    if (!range.contains(key)) throw Fault{std::string("repeat needs \"") + key + "\""};
    // Resolved in the scope around the repeat, so an inner repeat may use the variable of an outer
    // one in its bounds, but not its own.
    const Json value = resolve(range.at(key), scope);
    const auto whole = wholeNumber(value);
    if (!whole) throw Fault{std::string("repeat: \"") + key + "\" must be a whole number, not " + value.dump()};
    return *whole;
}

}  // namespace

// Searches from the newest name to the oldest, then the scopes outside, and gives null for an
// unknown name. The pointer leads into the scope that holds the value and is good only while that
// entry stays in place.
const Json* Scope::find(std::string_view name) const {
    for (auto it = names_.rbegin(); it != names_.rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return outer_ ? outer_->find(name) : nullptr;
}

// Compares plain character ranges, so the result does not depend on the locale. "_1" is a name;
// "1a" and the empty text are not.
bool isName(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

Json numberValue(double value) {
    // Up to 2 to the power of 53 a double holds every whole number exactly, so the conversion
    // loses nothing: 4.0 becomes the integer 4, and 2.5 stays a double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= 9007199254740992.0) {
        return Json(static_cast<std::int64_t>(value));
    }
    return Json(value);
}

// Gives equal numbers one form at any depth, so that 2.0 and 2 come out the same. Only
// floating-point values are rewritten.
Json canonical(const Json& value) {
    if (value.is_number_float()) return numberValue(value.get<double>());
    if (value.is_array() || value.is_object()) {
        Json out = value;
        for (auto& item : out) item = canonical(item);
        return out;
    }
    return value;
}

std::string formatNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= 9007199254740992.0) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    return writeShortest(value);
}

std::optional<long long> wholeNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // 3.0 counts as whole, 3.5 does not. The limit of 1e9 either way lets callers add and subtract
    // results as long long without overflow.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9) return std::nullopt;
    return static_cast<long long>(d);
}

bool isRepeat(const Json& item) {
    return item.is_object() && item.contains("repeat");
}

namespace {

// Hands `item` to `each`, or unrolls it if it is a repeat, calling itself for the body so that
// repeats can nest. Items arrive unresolved together with the scope they belong to. That scope
// lives only for the call, so `each` must not keep a reference to it.
void expandItem(const Json& item, const Scope& scope, int& produced, const std::string& bindings,
                const ListItemFn& each) {
    if (!isRepeat(item)) {
        // Empty bindings mean the item stands outside any repeat; such items are not counted, so a
        // long plain list is never refused. The count runs across nested repeats, whose ranges may
        // each be small while their product is not.
        if (!bindings.empty() && ++produced > kMaxRepeatItems) {
            throw Fault{"repeat expands to more than " + std::to_string(kMaxRepeatItems) + " items"};
        }
        each(item, scope, bindings);
        return;
    }
    for (const auto& [key, unused] : item.items()) {
        if (key != "repeat" && key != "element") throw Fault{"repeat: unknown key " + inQuotes(key)};
    }
    const Json& range = item.at("repeat");
    if (!range.is_object()) throw Fault{"\"repeat\" must be an object {\"var\", \"from\", \"to\"}"};
    for (const auto& [key, unused] : range.items()) {
        if (key != "var" && key != "from" && key != "to") throw Fault{"repeat: unknown key " + inQuotes(key)};
    }
    if (!item.contains("element")) throw Fault{"repeat needs \"element\""};
    if (!range.contains("var") || !range.at("var").is_string() || !isName(range.at("var").get<std::string>())) {
        throw Fault{"repeat: \"var\" must be a name (letters, digits and _)"};
    }
    const std::string var = range.at("var").get<std::string>();
    // Looks through all enclosing scopes, so nested repeats need variables with different names.
    if (scope.find(var)) throw Fault{"repeat: the variable " + inQuotes(var) + " hides a name already in use"};
    const long long from = repeatBound(range, "from", scope);
    const long long to = repeatBound(range, "to", scope);
    // Refuses a single huge range before the loop starts. A range with "to" below "from" passes
    // and gives no items: 3 to 2 counts as 0.
    if (to - from + 1 > kMaxRepeatItems) {
        throw Fault{"repeat expands to more than " + std::to_string(kMaxRepeatItems) + " items"};
    }
    for (long long v = from; v <= to; ++v) {
        Scope inner(&scope);
        inner.define(var, Json(static_cast<std::int64_t>(v)));
        const std::string binding = var + "=" + std::to_string(v);
        // Outer variables come first and the innermost runs fastest: "i=1, j=1", then "i=1, j=2".
        expandItem(item.at("element"), inner, produced, bindings.empty() ? binding : bindings + ", " + binding, each);
    }
}

}  // namespace

// `produced` belongs to the caller, who decides how far the limit reaches: passing the same
// counter for several items makes them share it.
void expandListItem(const Json& item, const Scope& scope, int& produced, const ListItemFn& each) {
    expandItem(item, scope, produced, {}, each);
}

// Has to say true for whatever resolve would change, because readElements reads the raw JSON on a
// false. The tests on strings must therefore match those in resolve. A repeat counts even without
// a "$", but only as an item of a list, the one place where it is expanded.
bool needsResolving(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return text.starts_with('=') || text.find('$') != std::string::npos;
        }
        case Json::value_t::array:
            return std::any_of(value.begin(), value.end(),
                               [](const Json& item) { return isRepeat(item) || needsResolving(item); });
        case Json::value_t::object:
            for (const auto& [key, item] : value.items()) {
                if (key.find('$') != std::string::npos || needsResolving(item)) return true;
            }
            return false;
        default:
            return false;
    }
}

// Gives a substituted copy and leaves `value` alone. All repeats in one array share a single
// counter, and object members keep their order.
Json resolve(const Json& value, const Scope& scope) {
    switch (value.type()) {
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (!text.starts_with('=') && text.find('$') == std::string::npos) return value;
            return resolveString(text, scope);
        }
        case Json::value_t::array: {
            Json out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            items.reserve(value.size());
            int produced = 0;
            for (const Json& item : value) {
                // A plain item gives itself, as expandListItem would give it, without the call through it.
                if (!isRepeat(item)) {
                    items.push_back(resolve(item, scope));
                    continue;
                }
                expandListItem(item, scope, produced, [&](const Json& element, const Scope& s, const std::string&) {
                    items.push_back(resolve(element, s));
                });
            }
            return out;
        }
        case Json::value_t::object: {
            // The members go straight onto the end of the object's list (its own insert looks through
            // the list, and growing the list copies its const-keyed members): gathered first.
            std::vector<std::pair<std::string, Json>> gathered;
            gathered.reserve(value.size());
            for (const auto& [key, item] : value.items()) {
                std::string name = interpolate(key, scope);
                // Different keys can become equal: with a as "x", "${a}" and "x" collide. The
                // append below does not look for duplicates, so this is the check that keeps keys
                // unique.
                if (std::any_of(gathered.begin(), gathered.end(), [&](const auto& member) { return member.first == name; }))
                    throw Fault{"the key " + inQuotes(name) + " is given twice after substitution"};
                Json resolved = resolve(item, scope);
                gathered.emplace_back(std::move(name), std::move(resolved));
            }
            Json out = Json::object();
            // Relies on the object type being built on a vector of pairs, and reaches that base to
            // append without the object's own lookup.
            auto& members =
                static_cast<std::vector<std::pair<const std::string, Json>>&>(out.get_ref<Json::object_t&>());
            members.reserve(gathered.size());
            for (auto& [name, member] : gathered) members.emplace_back(std::move(name), std::move(member));
            return out;
        }
        default:
            return value;
    }
}

}  // namespace latchkey::platform::art
