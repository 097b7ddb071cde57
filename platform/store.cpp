// The save slots on disk: one JSON file per store name, replaced atomically on every flush so that a crash
// leaves either the old slot or the new one, and a file that cannot be used is moved aside, never deleted.
// The file calls themselves are the host's (platform/files.h).
#include "platform/store.h"

#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace latchkey::platform {

namespace {

constexpr std::size_t maxNameLength = 64;
// More aside copies than a player could ever make; the bound only keeps a broken folder from looping.
constexpr int maxAsideIndex = 100000;

bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // A path whose status cannot be read is treated as taken so that nothing is ever renamed over it.
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

// Whether the JSON text nests lists and objects deeper than `limit`, found in one pass before parsing:
// the parsed value is copied and written by recursive code, which a deep value would run off its stack.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The contents of a store file, or why they cannot be used.
struct ParsedStore {
    StoreValue data = StoreValue::object();
    std::string problem;  // empty when the contents can be used
};

ParsedStore parseStoreFile(const Files& files, const std::filesystem::path& file) {
    ParsedStore result;
    FileRead read = files.readRegularFile(file, kMaxStoreBytes);
    if (read.status == FileReadStatus::missing) {
        // A link to nothing reads as missing, but a save would replace the link: it is set aside, as
        // anything else standing at the slot's path that is no slot.
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) result.problem = "is a link to nothing";
        return result;
    }
    if (read.status == FileReadStatus::tooLarge) {
        result.problem = "is larger than " + std::to_string(kMaxStoreBytes >> 20) + " MB";
        return result;
    }
    if (read.status != FileReadStatus::read) {
        result.problem = describeFailedRead(read.status);
        return result;
    }
    if (nestsDeeperThan(read.bytes, kMaxStoreDepth)) {
        result.problem = "holds values nested more than " + std::to_string(kMaxStoreDepth) + " deep";
        return result;
    }
    // The JSON reader stops at a NUL byte as at the end of the text, and lets a key given twice replace
    // the first: the game never writes either, so a file holding one is no slot it wrote.
    if (read.bytes.find('\0') != std::string::npos) {
        result.problem = "is not valid JSON";
        return result;
    }
    bool keyTwice = false;
    std::vector<std::set<std::string>> keysOfOpenObjects;
    const auto watchKeys = [&](int, StoreValue::parse_event_t event, StoreValue& value) {
        if (event == StoreValue::parse_event_t::object_start) {
            keysOfOpenObjects.emplace_back();
        } else if (event == StoreValue::parse_event_t::object_end && !keysOfOpenObjects.empty()) {
            keysOfOpenObjects.pop_back();
        } else if (event == StoreValue::parse_event_t::key && !keysOfOpenObjects.empty() && value.is_string()) {
            if (!keysOfOpenObjects.back().insert(value.get<std::string>()).second) keyTwice = true;
        }
        return true;
    };
    StoreValue parsed = StoreValue::parse(read.bytes, watchKeys, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        result.problem = "is not valid JSON";
    } else if (keyTwice) {
        result.problem = "holds a key twice in one object";
    } else if (!parsed.is_object()) {
        result.problem = "does not hold a JSON object";
    } else {
        result.data = std::move(parsed);
    }
    return result;
}

}  // namespace

void KeyValueStore::set(const std::string& key, StoreValue value) {
    // operator[] on an ordered object keeps a key where it was first set and appends a new one.
    data_[key] = std::move(value);
}

void KeyValueStore::assign(StoreValue keys) {
    data_ = keys.is_object() ? std::move(keys) : StoreValue::object();
}

std::optional<StoreValue> KeyValueStore::get(std::string_view key) const {
    const auto found = data_.find(key);
    if (found == data_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool KeyValueStore::flush() {
    // A store without a file (its name could have reached outside the folder) lives in memory only, as
    // do the stores of a folder another copy of the game holds.
    if (file_.empty() || !StoreFolder::validName(name_) || !folder_.notWrittenBecause().empty()) {
        return false;
    }
    std::string bytes;
    try {
        bytes = data_.dump();
    } catch (const nlohmann::json::exception&) {
        // A string that is not UTF-8 cannot be written as JSON; keep the old file rather than change the value.
        reportWrite("a value is not UTF-8 text");
        return false;
    }
    bytes += '\n';
    const auto failure = folder_.files().replaceAtomically(file_, bytes);
    reportWrite(failure);
    return !failure;
}

void KeyValueStore::reportWrite(const std::optional<std::string>& failure) const {
    SaveHealth& health = folder_.saveHealth();
    if (failure.has_value() == health.failing) return;
    health.failing = failure.has_value();
    if (failure) {
        std::cerr << "latchkey: cannot save " << file_.string() << ": " << *failure
                  << "; the game goes on and tries again at the next save\n";
    } else {
        std::cerr << "latchkey: saved " << file_.string() << " again\n";
    }
    health.changed.emit(health.failing);
}

void KeyValueStore::clear() {
    data_ = StoreValue::object();
    if (!file_.empty() && folder_.notWrittenBecause().empty()) folder_.files().removeFile(file_);
}

void KeyValueStore::setAside() {
    data_ = StoreValue::object();
    if (!file_.empty() && pathTaken(file_)) {
        folder_.setFileAside(file_, "holds contents its reader cannot use");
    }
}

StoreFolder::StoreFolder(std::filesystem::path dir, const Files& files) : dir_(std::move(dir)), files_(files) {}

bool StoreFolder::validName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength) {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<KeyValueStore> StoreFolder::open(std::string_view name) const {
    if (!validName(name)) {
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(*this, std::string(name), {}));
    }
    std::unique_ptr<KeyValueStore> store(
        new KeyValueStore(*this, std::string(name), dir_ / (std::string(name) + ".json")));
    ParsedStore parsed = parseStoreFile(files_, store->file_);
    if (!parsed.problem.empty()) {
        setFileAside(store->file_, parsed.problem);
    } else {
        store->data_ = std::move(parsed.data);
    }
    return store;
}

bool StoreFolder::holdsData(std::string_view name) const {
    if (!validName(name)) {
        return false;
    }
    const ParsedStore parsed = parseStoreFile(files_, dir_ / (std::string(name) + ".json"));
    return parsed.problem.empty() && !parsed.data.empty();
}

void StoreFolder::setFileAside(const std::filesystem::path& file, std::string_view why) const {
    if (!notWrittenBecause_.empty()) {
        std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; left in place: "
                  << notWrittenBecause_ << '\n';
        return;
    }
    for (int n = 1; n <= maxAsideIndex; ++n) {
        std::filesystem::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (pathTaken(aside)) {
            continue;
        }
        if (const auto failure = files_.rename(file, aside)) {
            std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; could not move it aside to "
                      << aside.string() << ": " << *failure << '\n';
            return;
        }
        std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; moved aside to " << aside.string()
                  << '\n';
        return;
    }
    std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; no free name to move it aside\n";
}

}  // namespace latchkey::platform
