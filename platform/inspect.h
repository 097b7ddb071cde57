// One way for game objects to show their fields by name, for the scenario runner's queries and
// dumps: a table of names, each read through a function when asked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace latchkey::platform {

using FieldValue = nlohmann::ordered_json;

class FieldTable {
public:
    using Reader = std::function<FieldValue()>;

    void add(std::string name, Reader reader) { fields_.emplace_back(std::move(name), std::move(reader)); }

    std::optional<FieldValue> read(std::string_view name) const {
        for (const auto& [fieldName, reader] : fields_)
            if (fieldName == name) return reader();
        return std::nullopt;
    }

    // Every field, in the order they were added.
    FieldValue readAll() const {
        FieldValue all = FieldValue::object();
        for (const auto& [fieldName, reader] : fields_) all[fieldName] = reader();
        return all;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fields_) out.push_back(entry.first);
        return out;
    }

private:
    std::vector<std::pair<std::string, Reader>> fields_;
};

// Implemented by objects the runner may query.
class Inspectable {
public:
    virtual ~Inspectable() = default;
    virtual const FieldTable& fields() const = 0;
};

}  // namespace latchkey::platform
