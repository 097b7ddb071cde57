// Reads the art: every *.json file under the art folder (see docs/art-format.md). Broken art is
// refused with one message naming the file, the symbol and what is wrong.
#pragma once

#include <filesystem>
#include <map>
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

// Numbers the program gives its art, in sight of every string as `$name` (for example the number of
// levels the game has, `levels`); a template's parameter of the same name hides one, and a repeat's variable
// may not take its name.
using ArtValues = std::map<std::string, double, std::less<>>;

// A file of art is hand-written and a few KB; a larger one than this is refused unread.
inline constexpr std::size_t kMaxArtFileBytes = 16 << 20;

// Only regular files are read (a FIFO or a device named *.json is refused, never waited on).
ArtLoadResult loadArtFolder(const std::filesystem::path& dir, const ArtValues& given = {});
// Several folders loaded as one art: their files share one namespace (a game's art and a test's).
ArtLoadResult loadArtFolders(const std::vector<std::filesystem::path>& dirs, const ArtValues& given = {});

// The same for art given as texts, one per file name (tests, tools).
struct ArtSource {
    std::string fileName;
    std::string text;
};
ArtLoadResult loadArtSources(const std::vector<ArtSource>& sources, const ArtValues& given = {});

}  // namespace latchkey::platform
