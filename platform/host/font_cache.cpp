// Finding and opening DejaVu Sans for the text fields (see font_cache.h).
#include "platform/host/font_cache.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace latchkey::platform {

namespace {

// Where Debian and other distributions put DejaVu Sans.
constexpr std::array kFontFolders = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
};

// The error_code overload does not throw, so a path that cannot be examined simply counts as no
// file.
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Both faces must come from the same folder: one holding only the regular face is passed over, and
// the first folder with both wins.
std::optional<FontFiles> findDejaVuSans(std::string& error) {
    for (const char* folder : kFontFolders) {
        FontFiles files{std::filesystem::path(folder) / "DejaVuSans.ttf",
                        std::filesystem::path(folder) / "DejaVuSans-Bold.ttf"};
        if (isFile(files.regular) && isFile(files.bold)) return files;
    }
    std::string folders;
    for (const char* folder : kFontFolders) folders += std::string(folders.empty() ? "" : ", ") + folder;
    error = "font missing: DejaVuSans.ttf and DejaVuSans-Bold.ttf were not found in " + folders +
            " (on Debian: apt-get install fonts-dejavu-core)";
    return std::nullopt;
}

// The files are checked before SDL_ttf starts, so a missing one returns with nothing to undo.
std::unique_ptr<FontCache> FontCache::open(const FontFiles& files, std::string& error) {
    for (const auto* path : {&files.regular, &files.bold}) {
        if (!isFile(*path)) {
            error = "font missing: " + path->string();
            return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // From here the cache owns the init call, and its destructor pairs it with TTF_Quit.
    std::unique_ptr<FontCache> cache(new FontCache(files));
    // Opens each face once so that an unreadable font is reported here rather than while drawing.
    // The opened sizes stay in the cache. On failure the message is built first, then the cache's
    // destructor closes what did open and ends SDL_ttf.
    for (bool bold : {false, true}) {
        if (!cache->font(16, bold)) {
            error = "cannot open font " + (bold ? files.bold : files.regular).string() + ": " + TTF_GetError();
            return nullptr;
        }
    }
    return cache;
}

std::unique_ptr<FontCache> FontCache::openDejaVuSans(std::string& error) {
    auto files = findDejaVuSans(error);
    return files ? open(*files, error) : nullptr;
}

// Fonts are closed before TTF_Quit, since they may not be used after the library shuts down. Null
// entries stand for sizes that failed to open and are skipped.
FontCache::~FontCache() {
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
    TTF_Quit();
}

TTF_Font* FontCache::font(int pixelSize, bool bold) {
    // Clamped before the key is made, so sizes 0 and -3 share the entry of size 1. The cache keeps
    // ownership of the returned pointer, so callers must not close it.
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A size that fails to open is remembered as failed, so that a frame does not retry it per field.
    TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
    fonts_.emplace(key, font);
    return font;
}

// A font that cannot be opened and text that SDL_ttf cannot measure both give width 0.
double FontCache::lineWidth(const std::string& line, int pixelSize, bool bold) {
    TTF_Font* at = font(pixelSize, bold);
    int w = 0, h = 0;
    return at && TTF_SizeUTF8(at, line.c_str(), &w, &h) == 0 ? double(w) : 0.0;
}

// Never below 1, so lines always advance. Without a font the pixel size stands in: 20 gives 20,
// and 0 gives 1.
int FontCache::lineSkip(int pixelSize, bool bold) {
    TTF_Font* at = font(pixelSize, bold);
    return at ? std::max(1, TTF_FontLineSkip(at)) : std::max(1, pixelSize);
}

std::unique_ptr<TextMetrics> openGameFontMetrics(std::string& error) { return FontCache::openDejaVuSans(error); }

}  // namespace latchkey::platform
