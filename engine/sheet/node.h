// Strict reading of a level sheet's JSON values. A node is one value of a sheet with the place it
// stands at (its JSON pointer); every read says what it wants (an object of known keys, a whole
// number in a range, a text, a list) and throws a SheetFault naming that place when the value is
// something else. The sheet reader turns the pointer into the file, line and element of the message.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art_json.h"

namespace latchkey::engine {

using SheetJson = platform::art::Json;

// The sizes a sheet's references are checked against (0: not known yet, no check).
struct SheetSizes {
    int flags = 0;
    int hotspots = 0;
    int items = 0;
    int rooms = 0;
    int windows = 0;
};

// A fault of one value: where it stands and what is wrong with it.
struct SheetFault {
    std::string pointer;  // "/rules/3/zoomDrop/hotspot"
    std::string message;
};

class SheetNode {
public:
    SheetNode(const SheetJson& value, std::string pointer, const SheetSizes& sizes)
        : value_(&value), pointer_(std::move(pointer)), sizes_(&sizes) {}

    const SheetJson& json() const { return *value_; }
    const std::string& pointer() const { return pointer_; }
    const SheetSizes& sizes() const { return *sizes_; }
    [[noreturn]] void fail(const std::string& message) const;

    // --- objects
    bool isObject() const { return value_->is_object(); }
    // Refuses a value that is not an object, or an object with a key outside `allowed`. Any object may
    // hold a "note" (a text for the sheet's reader), which every read passes over.
    const SheetNode& keys(std::initializer_list<std::string_view> allowed) const;
    bool has(std::string_view key) const;
    SheetNode at(std::string_view key) const;  // the key must be given
    std::optional<SheetNode> find(std::string_view key) const;
    // The only key of an object of one key (a layout name, a step's operation).
    std::string soleKey() const;
    // Each key and value of an object, in the author's order.
    std::vector<std::pair<std::string, SheetNode>> members() const;

    // --- lists
    bool isList() const { return value_->is_array(); }
    std::vector<SheetNode> list() const;

    // --- scalars
    int integer(int min, int max) const;
    std::string text() const;
    bool boolean() const;
    double number() const;
    std::vector<int> integers(int min, int max) const;

    // References, checked against the level's sizes.
    int flag() const { return reference("flag", sizes_->flags); }
    int hotspot() const { return reference("hotspot", sizes_->hotspots); }
    int item() const { return reference("item", sizes_->items); }
    int window() const { return reference("window", sizes_->windows); }
    std::vector<int> flags() const;
    std::vector<int> items() const;
    // A room's label "a<k>", k a room of the level.
    std::string roomLabel() const;
    // A label of a clip's timeline (the art's to check): any text but the empty one.
    std::string label() const;
    // A path from one clip to another: child names, "..", "@room" or "@level" joined by "/" (none empty).
    std::string path() const;

    // --- keys with a default
    int integerOr(std::string_view key, int fallback, int min, int max) const;
    int flagOr(std::string_view key, int fallback) const;
    int itemOr(std::string_view key, int fallback) const;
    bool booleanOr(std::string_view key, bool fallback) const;
    std::string textOr(std::string_view key, std::string fallback) const;

private:
    int reference(const char* what, int count) const;
    bool isNote(const std::string& key, const SheetJson& value) const;
    std::string describe() const;

    const SheetJson* value_;
    std::string pointer_;
    const SheetSizes* sizes_;
};

}  // namespace latchkey::engine
