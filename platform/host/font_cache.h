// The fonts text fields are drawn in: DejaVu Sans, regular and bold, each pixel size opened once.
// Owns SDL_ttf's initialisation for as long as it lives (SDL_ttf counts its init calls).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL2/SDL_ttf.h>

#include "platform/text_layout.h"

namespace latchkey::platform {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// DejaVu Sans in the usual font folders; none and a message saying what was looked for and where
// when either file is not there.
std::optional<FontFiles> findDejaVuSans(std::string& error);

// Also the measures text layout works with (the canvas and the art lint set text in these fonts).
class FontCache : public TextMetrics {
public:
    // Null, with a message naming the file, when SDL_ttf does not start or a font cannot be opened.
    static std::unique_ptr<FontCache> open(const FontFiles& files, std::string& error);
    static std::unique_ptr<FontCache> openDejaVuSans(std::string& error);

    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at a pixel size (at least 1), opened the first time it is asked for; null when
    // SDL_ttf cannot open it.
    TTF_Font* font(int pixelSize, bool bold);

    double lineWidth(const std::string& line, int pixelSize, bool bold) override;
    int lineSkip(int pixelSize, bool bold) override;

private:
    explicit FontCache(FontFiles files) : files_(std::move(files)) {}

    FontFiles files_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace latchkey::platform
