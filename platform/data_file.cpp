// A data file read whole, in chunks up to its cap.
#include "platform/data_file.h"

#include <fstream>
#include <system_error>

namespace latchkey::platform {

std::optional<std::string> readDataFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text) {
    namespace fs = std::filesystem;
    const std::string name = path.generic_string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return name + ": cannot read the file";
    if (!fs::is_regular_file(status)) return name + ": not a regular file";
    const std::string tooLarge = name + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
    const auto size = fs::file_size(path, ec);
    if (ec) return name + ": cannot read the file";
    if (size > maxBytes) return tooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) return name + ": cannot read the file";
    // The buffer follows what the file holds, in chunks: the size read above is where it starts, but a
    // file may grow while it is read, so the cap is checked on what arrives. (A buffer sized at the cap
    // for every file cost 16 MB each, hundreds of MB at start-up.)
    constexpr std::size_t kChunk = 64 << 10;
    text.clear();
    text.reserve(static_cast<std::size_t>(size) + kChunk);
    std::size_t filled = 0;
    while (in) {
        text.resize(filled + kChunk);
        in.read(text.data() + filled, static_cast<std::streamsize>(kChunk));
        if (in.bad()) return name + ": cannot read the file";
        filled += static_cast<std::size_t>(in.gcount());
        if (filled > maxBytes) return tooLarge;
    }
    text.resize(filled);
    text.shrink_to_fit();
    return std::nullopt;
}

}  // namespace latchkey::platform
