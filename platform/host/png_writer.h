// Writes pictures as PNG files (8-bit RGBA) for screenshots. The file appears whole or not at all:
// the picture goes to a temporary file beside it, which is renamed over the target once complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace latchkey::platform {

// `rgba` holds width * height pixels, row by row from the top, four bytes each (R, G, B, A).
// False, with a message naming the file, when the pixels do not fit the size or the file cannot be
// written; no file is left behind then.
bool writePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height,
              std::string& error);

}  // namespace latchkey::platform
