// The game's settings: ad identifiers and links. There is no configuration file; the values are
// placeholders under a domain that cannot resolve to a real site.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace latchkey::settings {

inline constexpr std::string_view adAppId = "latchkey-app.example.com";
inline constexpr std::string_view bta = "banner.latchkey.example.com";          // banner ad unit
inline constexpr std::string_view ita = "interstitial.latchkey.example.com";    // interstitial ad unit
inline constexpr std::string_view android_app_id = "video-app.latchkey.example.com";
inline constexpr std::string_view android_video_zone = "hint-zone.latchkey.example.com";
inline constexpr std::string_view privacyUrl = "https://latchkey.example.com/privacy";

// The walkthrough link of each level, one row per level from level 1; a level added to the game
// needs its row here (the composition root checks that every level has one).
inline constexpr std::array<std::string_view, 3> WalkIdArr = {
    "https://latchkey.example.com/walkthrough/level1",
    "https://latchkey.example.com/walkthrough/level2",
    "https://latchkey.example.com/walkthrough/level3",
};

// The walkthrough link of level `number`, or empty for a number with no level (the end page).
constexpr std::string_view walkthroughOf(int number) {
    return number >= 1 && static_cast<std::size_t>(number) <= WalkIdArr.size()
               ? WalkIdArr[static_cast<std::size_t>(number) - 1]
               : std::string_view{};
}

}  // namespace latchkey::settings
