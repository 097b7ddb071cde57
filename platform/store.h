// Local key-value stores, one JSON file per store name in the data folder. Values are numbers,
// booleans, strings and arrays; keys keep the order they were first set in. Writing to disk is atomic:
// a crash leaves the old file or the new one, never a mix. A file is read only if it is a regular file
// of at most kMaxStoreBytes holding values nested at most kMaxStoreDepth deep: a save is a few KB three
// levels deep, and anything past the limits (which could hang the reader or run the writer's stack out)
// is moved aside.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/signal.h"

namespace latchkey::platform {

using StoreValue = nlohmann::ordered_json;

inline constexpr std::size_t kMaxStoreBytes = 1 << 20;
inline constexpr int kMaxStoreDepth = 32;  // lists and objects, the store's own object counted

class StoreFolder;

// Whether the stores of a folder can be written. A write that fails after good ones (a read-only disk,
// a folder where the temporary file goes) is said on standard error and sent to `changed` with true;
// the store keeps its keys in memory and the next flush tries again; the first good write after
// failures is said and sent with false. The desktop shows it to the player.
struct SaveHealth {
    bool failing = false;
    Signal<bool> changed;
};

class KeyValueStore {
public:
    bool isEmpty() const { return data_.empty(); }
    void set(const std::string& key, StoreValue value);
    std::optional<StoreValue> get(std::string_view key) const;
    const StoreValue& data() const { return data_; }

    // Replaces every key with those of `keys` (a JSON object), in its order.
    void assign(StoreValue keys);

    // Writes the store to disk at once (temporary file, fsync, rename, fsync of the folder).
    // Returns false, leaving the old file in place, when the disk refuses; see SaveHealth.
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
    KeyValueStore(const StoreFolder& folder, std::string name, std::filesystem::path file)
        : folder_(folder), name_(std::move(name)), file_(std::move(file)) {}
    void reportWrite(const std::optional<std::string>& failure) const;

    const StoreFolder& folder_;
    std::string name_;
    std::filesystem::path file_;
    StoreValue data_ = StoreValue::object();
};

class StoreFolder {
public:
    // `files` must outlive the folder and its stores.
    StoreFolder(std::filesystem::path dir, const Files& files);

    // Opens the store of that name, reading its file if there is one. A file that cannot be read, is
    // past the limits above or is not a JSON object is moved aside and the store opens empty. A name other than letters,
    // digits, '_' and '-' (which could reach outside the folder) opens an empty store kept in memory.
    std::unique_ptr<KeyValueStore> open(std::string_view name) const;
    // Whether the store of that name holds any key on disk.
    bool holdsData(std::string_view name) const;
    const std::filesystem::path& dir() const { return dir_; }
    const Files& files() const { return files_; }
    SaveHealth& saveHealth() const { return *health_; }
    static bool validName(std::string_view name);

    // Moves a file aside as "<name>.unreadable-<n>" with the first free n, and says so on stderr.
    void setFileAside(const std::filesystem::path& file, std::string_view why) const;

    // From now on the folder's stores live in memory only: nothing is written, removed or moved aside
    // in the folder (another copy of the game holds it, and its saves are its own). `why` is what the
    // player is told.
    void stopWriting(std::string why) { notWrittenBecause_ = std::move(why); }
    // Empty while the stores are written to the folder; else why they are not.
    const std::string& notWrittenBecause() const { return notWrittenBecause_; }

private:
    std::filesystem::path dir_;
    const Files& files_;
    std::string notWrittenBecause_;
    std::unique_ptr<SaveHealth> health_ = std::make_unique<SaveHealth>();
};

}  // namespace latchkey::platform
