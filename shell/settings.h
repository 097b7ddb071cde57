// The game's settings: ad identifiers and the privacy policy's link (each level's walkthrough link is
// in its sheet). There is no configuration file; the values are placeholders under a domain that
// cannot resolve to a real site.
#pragma once

#include <array>
#include <string_view>

namespace latchkey::settings {

struct Setting {
    std::string_view name;  // as the game's documents name the setting
    std::string_view value;
};

// Every setting, under the name the game's documents give it: the one table of those names.
inline constexpr std::array<Setting, 6> kSettings = {{
    {"adAppId", "latchkey-app.example.com"},
    {"bta", "banner.latchkey.example.com"},
    {"ita", "interstitial.latchkey.example.com"},
    {"android_app_id", "video-app.latchkey.example.com"},
    {"android_video_zone", "hint-zone.latchkey.example.com"},
    {"privacyUrl", "https://latchkey.example.com/privacy"},
}};

// The value of the setting the documents call `name`; the build fails for a name not in the table.
consteval std::string_view named(std::string_view name) {
    for (const Setting& setting : kSettings)
        if (setting.name == name) return setting.value;
    throw "no such setting";
}

inline constexpr std::string_view adNetworkAppId = named("adAppId");     // the ad SDK's application id
inline constexpr std::string_view bannerAdUnit = named("bta");           // the banner's ad unit
inline constexpr std::string_view interstitialAdUnit = named("ita");     // the interstitial's ad unit
inline constexpr std::string_view videoAppId = named("android_app_id");  // the video SDK's application id
inline constexpr std::string_view hintVideoZone = named("android_video_zone");  // where hint videos come from
inline constexpr std::string_view privacyPolicyLink = named("privacyUrl");

}  // namespace latchkey::settings
