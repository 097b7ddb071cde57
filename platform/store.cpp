// The save slots on disk: one JSON file per store name, replaced atomically on every flush so that a crash
// leaves either the old slot or the new one, and a file that cannot be used is moved aside, never deleted.
#include "platform/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace latchkey::platform {

namespace {

constexpr std::size_t maxNameLength = 64;
// More aside copies than a player could ever make; the bound only keeps a broken folder from looping.
constexpr int maxAsideIndex = 100000;

enum class ReadStatus { missing, read, failed };

struct FileRead {
    ReadStatus status = ReadStatus::missing;
    std::string bytes;
};

// Owns a file descriptor so that every early return closes it.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded: a failed close can mean lost data.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

FileRead readWholeFile(const std::filesystem::path& file) {
    FileRead result;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::failed;
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::read;
    return result;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Makes a rename or removal in the folder itself durable. Filesystems that cannot sync a folder say EINVAL;
// there is nothing more to do on those.
bool syncFolder(const std::filesystem::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        return false;
    }
    return fd.close();
}

// The folder a store file lives in; a bare file name lives in the working folder.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // A path whose status cannot be read is treated as taken so that nothing is ever renamed over it.
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

// The contents of a store file, or why they cannot be used.
struct ParsedStore {
    StoreValue data = StoreValue::object();
    ReadStatus status = ReadStatus::missing;
    const char* problem = nullptr;
};

ParsedStore parseStoreFile(const std::filesystem::path& file) {
    ParsedStore result;
    FileRead read = readWholeFile(file);
    result.status = read.status;
    if (read.status == ReadStatus::missing) {
        return result;
    }
    if (read.status == ReadStatus::failed) {
        result.problem = "cannot be read";
        return result;
    }
    StoreValue parsed = StoreValue::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        result.problem = "is not valid JSON";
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

std::optional<StoreValue> KeyValueStore::get(std::string_view key) const {
    const auto found = data_.find(key);
    if (found == data_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool KeyValueStore::flush() {
    // A store without a file (its name could have reached outside the folder) lives in memory only.
    if (file_.empty() || !StoreFolder::validName(name_)) {
        return false;
    }
    std::string bytes;
    try {
        bytes = data_.dump();
    } catch (const nlohmann::json::exception&) {
        // A string that is not UTF-8 cannot be written as JSON; keep the old file rather than change the value.
        return false;
    }
    bytes += '\n';

    const std::filesystem::path dir = folderOf(file_);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return false;
    }

    // A fixed temporary name: a write that crashed before its rename leaves one file, which the next flush
    // replaces, instead of a growing pile. It is removed and made anew so that whatever stood there (a file
    // left half written, a link) is never written through.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    ::unlink(temp.c_str());
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        return false;
    }
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return syncFolder(dir);
}

void KeyValueStore::clear() {
    data_ = StoreValue::object();
    if (file_.empty()) {
        return;
    }
    std::error_code ec;
    if (std::filesystem::remove(file_, ec)) {
        syncFolder(folderOf(file_));
    }
}

void KeyValueStore::setAside() {
    data_ = StoreValue::object();
    if (!file_.empty() && pathTaken(file_)) {
        setFileAside(file_, "holds contents its reader cannot use");
    }
}

StoreFolder::StoreFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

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
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::string(name), {}));
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::string(name), dir_ / (std::string(name) + ".json")));
    ParsedStore parsed = parseStoreFile(store->file_);
    if (parsed.problem != nullptr) {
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
    const ParsedStore parsed = parseStoreFile(dir_ / (std::string(name) + ".json"));
    return parsed.problem == nullptr && !parsed.data.empty();
}

void setFileAside(const std::filesystem::path& file, std::string_view why) {
    for (int n = 1; n <= maxAsideIndex; ++n) {
        std::filesystem::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (pathTaken(aside)) {
            continue;
        }
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            const std::error_code error(errno, std::generic_category());
            std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; could not move it aside to "
                      << aside.string() << ": " << error.message() << '\n';
            return;
        }
        syncFolder(folderOf(file));
        std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; moved aside to " << aside.string()
                  << '\n';
        return;
    }
    std::cerr << "latchkey: store file " << file.string() << ' ' << why << "; no free name to move it aside\n";
}

}  // namespace latchkey::platform
