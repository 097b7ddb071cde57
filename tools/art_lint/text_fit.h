// The lint's check that every text of the art fits its box: each static text, and the HUD's fields at
// the widest values the game writes into them, laid out with the game's font exactly as the canvas
// lays them out (platform/text_layout.h).
#pragma once

#include <string>
#include <vector>

#include "platform/symbol.h"
#include "platform/text_layout.h"

namespace latchkey::artlint {

// One line per text that overflows its box, naming the file, the symbol and the element; and per HUD
// field whose widest value runs into another text beside it.
std::vector<std::string> lintTextFit(const platform::ArtLibrary& art, platform::TextMetrics& metrics);

}  // namespace latchkey::artlint
