// Local key-value stores, one JSON file per store name in the data folder. Values are numbers,
// booleans, strings and arrays nested to any depth; keys keep the order they were first set in.
// Writing to disk is atomic: a crash leaves the old file or the new one, never a mix.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace latchkey::platform {

using StoreValue = nlohmann::ordered_json;

class StoreFolder;

class KeyValueStore {
public:
    bool isEmpty() const { return data_.empty(); }
    void set(const std::string& key, StoreValue value);
    std::optional<StoreValue> get(std::string_view key) const;
    const StoreValue& data() const { return data_; }

    // Writes the store to disk at once (temporary file, fsync, rename, fsync of the folder).
    // Returns false, leaving the old file in place, when the disk refuses.
    bool flush();
    // Removes every key, from memory and from disk.
    void clear();
    // Moves the file aside under a new name (nothing is deleted) and empties the store in memory:
    // for a file whose contents its reader cannot use.
    void setAside();

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

private:
    friend class StoreFolder;
    KeyValueStore(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

    std::string name_;
    std::filesystem::path file_;
    StoreValue data_ = StoreValue::object();
};

class StoreFolder {
public:
    explicit StoreFolder(std::filesystem::path dir);

    // Opens the store of that name, reading its file if there is one. A file that cannot be read or
    // is not a JSON object is moved aside and the store opens empty. A name other than letters,
    // digits, '_' and '-' (which could reach outside the folder) opens an empty store kept in memory.
    std::unique_ptr<KeyValueStore> open(std::string_view name) const;
    // Whether the store of that name holds any key on disk.
    bool holdsData(std::string_view name) const;
    const std::filesystem::path& dir() const { return dir_; }
    static bool validName(std::string_view name);

private:
    std::filesystem::path dir_;
};

// Moves a file aside as "<name>.unreadable-<n>" with the first free n, and says so on stderr.
void setFileAside(const std::filesystem::path& file, std::string_view why);

}  // namespace latchkey::platform
