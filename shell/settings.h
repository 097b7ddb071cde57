// The game's settings: ad identifiers and links. There is no configuration file; the values are
// placeholders under a domain that cannot resolve to a real site.
#pragma once

#include <array>
#include <string_view>

namespace latchkey::settings {

inline constexpr std::string_view adAppId = "latchkey-app.example.com";
inline constexpr std::string_view bta = "banner.latchkey.example.com";          // banner ad unit
inline constexpr std::string_view ita = "interstitial.latchkey.example.com";    // interstitial ad unit
inline constexpr std::string_view android_app_id = "video-app.latchkey.example.com";
inline constexpr std::string_view android_video_zone = "hint-zone.latchkey.example.com";
inline constexpr std::string_view privacyUrl = "https://latchkey.example.com/privacy";

// Walkthrough links by level number; slots 0 and 4 are empty.
inline constexpr std::array<std::string_view, 5> WalkIdArr = {
    "",
    "https://latchkey.example.com/walkthrough/level1",
    "https://latchkey.example.com/walkthrough/level2",
    "https://latchkey.example.com/walkthrough/level3",
    "",
};

}  // namespace latchkey::settings
