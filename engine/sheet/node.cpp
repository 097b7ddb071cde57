// Strict reads of sheet values; each refusal names what was wanted and what stood there.
#include "engine/sheet/node.h"

#include <cmath>
#include <limits>

namespace latchkey::engine {

namespace {

using platform::art::pointerSegment;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool SheetNode::isNote(const std::string& key, const SheetJson& value) const {
    if (key != "note") return false;
    if (!value.is_string()) SheetNode(value, pointer_ + "/note", *sizes_).fail("a note is a text");
    return true;
}

void SheetNode::fail(const std::string& message) const { throw SheetFault{pointer_, message}; }

std::string SheetNode::describe() const {
    switch (value_->type()) {
        case SheetJson::value_t::object: return "an object";
        case SheetJson::value_t::array: return "a list";
        case SheetJson::value_t::string: return "the text " + value_->dump();
        case SheetJson::value_t::boolean: return value_->get<bool>() ? "true" : "false";
        case SheetJson::value_t::null: return "null";
        default: return "the number " + value_->dump();
    }
}

const SheetNode& SheetNode::keys(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) fail("expected an object, found " + describe());
    for (const auto& [key, value] : value_->items()) {
        bool known = isNote(key, value);
        for (std::string_view name : allowed) known = known || name == key;
        if (!known) {
            std::string names;
            for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + inQuotes(name);
            SheetNode(value, pointer_ + "/" + pointerSegment(key), *sizes_)
                .fail("unknown key " + inQuotes(key) + " (known here: " + names + ")");
        }
    }
    return *this;
}

bool SheetNode::has(std::string_view key) const {
    return value_->is_object() && value_->contains(std::string(key));
}

SheetNode SheetNode::at(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object, found " + describe());
    const std::string name(key);
    if (!value_->contains(name)) fail("the key " + inQuotes(key) + " is missing");
    return SheetNode((*value_)[name], pointer_ + "/" + pointerSegment(key), *sizes_);
}

std::optional<SheetNode> SheetNode::find(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return at(key);
}

std::string SheetNode::soleKey() const {
    const auto entries = members();
    if (entries.size() != 1) fail("expected an object of one key, found " + std::to_string(entries.size()) + " keys");
    return entries.front().first;
}

std::vector<std::pair<std::string, SheetNode>> SheetNode::members() const {
    if (!value_->is_object()) fail("expected an object, found " + describe());
    std::vector<std::pair<std::string, SheetNode>> out;
    for (const auto& [key, value] : value_->items())
        if (!isNote(key, value)) out.emplace_back(key, SheetNode(value, pointer_ + "/" + pointerSegment(key), *sizes_));
    return out;
}

std::vector<SheetNode> SheetNode::list() const {
    if (!value_->is_array()) fail("expected a list, found " + describe());
    std::vector<SheetNode> out;
    for (std::size_t i = 0; i < value_->size(); ++i)
        out.emplace_back((*value_)[i], pointer_ + "/" + std::to_string(i), *sizes_);
    return out;
}

int SheetNode::integer(int min, int max) const {
    if (!value_->is_number_integer()) fail("expected a whole number, found " + describe());
    const auto v = value_->get<long long>();
    if (v < min || v > max)
        fail("the number " + std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int>(v);
}

double SheetNode::number() const {
    if (!value_->is_number()) fail("expected a number, found " + describe());
    const double v = value_->get<double>();
    if (!std::isfinite(v)) fail("expected a finite number");
    return v;
}

std::string SheetNode::text() const {
    if (!value_->is_string()) fail("expected a text, found " + describe());
    return value_->get<std::string>();
}

bool SheetNode::boolean() const {
    if (!value_->is_boolean()) fail("expected true or false, found " + describe());
    return value_->get<bool>();
}

std::vector<int> SheetNode::integers(int min, int max) const {
    std::vector<int> out;
    for (const SheetNode& entry : list()) out.push_back(entry.integer(min, max));
    return out;
}

int SheetNode::reference(const char* what, int count) const {
    if (!value_->is_number_integer()) fail(std::string("expected a ") + what + " number, found " + describe());
    const auto v = value_->get<long long>();
    if (count > 0 && (v < 1 || v > count))
        fail(std::string(what) + " " + std::to_string(v) + " does not exist (the level has " + what + "s 1.." +
             std::to_string(count) + ")");
    if (v < 1 || v > std::numeric_limits<int>::max()) fail(std::string(what) + " " + std::to_string(v) + " does not exist");
    return static_cast<int>(v);
}

std::vector<int> SheetNode::flags() const {
    std::vector<int> out;
    for (const SheetNode& entry : list()) out.push_back(entry.flag());
    return out;
}

std::vector<int> SheetNode::items() const {
    std::vector<int> out;
    for (const SheetNode& entry : list()) out.push_back(entry.item());
    return out;
}

std::string SheetNode::roomLabel() const {
    const std::string label = text();
    int room = 0;
    bool digits = label.size() > 1 && label[0] == 'a' && label.size() < 6;
    for (std::size_t i = 1; digits && i < label.size(); ++i) {
        digits = label[i] >= '0' && label[i] <= '9';
        room = room * 10 + (label[i] - '0');
    }
    if (!digits || room < 1 || (sizes_->rooms > 0 && room > sizes_->rooms))
        fail("the room " + inQuotes(label) + " does not exist (the level has rooms a1..a" + std::to_string(sizes_->rooms) +
             ")");
    return label;
}

std::string SheetNode::label() const {
    std::string name = text();
    if (name.empty()) fail("a label cannot be empty");
    return name;
}

std::string SheetNode::path() const {
    std::string names = text();
    if (names.empty())
        fail("an empty path names no clip (a path is child names, \"..\", \"@room\" or \"@level\" joined by \"/\")");
    if (names.front() == '/' || names.back() == '/' || names.find("//") != std::string::npos)
        fail("the path " + inQuotes(names) + " has an empty part");
    return names;
}

int SheetNode::integerOr(std::string_view key, int fallback, int min, int max) const {
    const auto node = find(key);
    return node ? node->integer(min, max) : fallback;
}

int SheetNode::flagOr(std::string_view key, int fallback) const {
    const auto node = find(key);
    return node ? node->flag() : fallback;
}

int SheetNode::itemOr(std::string_view key, int fallback) const {
    const auto node = find(key);
    return node ? node->item() : fallback;
}

bool SheetNode::booleanOr(std::string_view key, bool fallback) const {
    const auto node = find(key);
    return node ? node->boolean() : fallback;
}

std::string SheetNode::textOr(std::string_view key, std::string fallback) const {
    const auto node = find(key);
    return node ? node->text() : std::move(fallback);
}

}  // namespace latchkey::engine
