// Reads the art: every *.json file under the art folder (see docs/art-format.md). Broken art is
// refused with one message naming the file, the symbol and what is wrong.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/symbol.h"

namespace latchkey::platform {

struct ArtLoadResult {
    std::shared_ptr<const ArtLibrary> art;  // null when the art was refused
    std::string error;                      // "FILE: symbol NAME: what is wrong"
};

// A file of art is hand-written and a few KB; a larger one than this is refused unread.
inline constexpr std::size_t kMaxArtFileBytes = 16 << 20;

// Only regular files are read (a FIFO or a device named *.json is refused, never waited on).
ArtLoadResult loadArtFolder(const std::filesystem::path& dir);
// Several folders loaded as one art: their files share one namespace (a game's art and a test's).
ArtLoadResult loadArtFolders(const std::vector<std::filesystem::path>& dirs);

// The same for art given as texts, one per file name (tests, tools).
struct ArtSource {
    std::string fileName;
    std::string text;
};
ArtLoadResult loadArtSources(const std::vector<ArtSource>& sources);

}  // namespace latchkey::platform
