// Reading a hand-written data file (art, a level's sheet) from a folder an author may have left anything
// in: only a regular file is read, so that a FIFO is never waited on and a device never read without
// end, and never past a cap, so that a huge file costs nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace latchkey::platform {

// Reads `path` into `text`; the refusal, "FILE: not a regular file", "FILE: larger than N MB" or "FILE:
// cannot read the file", when it is no regular file, holds more than `maxBytes` (a whole number of MB)
// or cannot be read.
std::optional<std::string> readDataFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text);

}  // namespace latchkey::platform
