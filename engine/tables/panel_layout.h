// The inventory panel's layout, in one place: the panel art (the shell's PanelContent) stands its
// place markers nn<j> by it, the engine scrolls by its pages, and a level's scroll bound follows from
// it where the level's sheet does not fix one.
#pragma once

namespace latchkey::engine {

struct PanelLayout {
    double pageHeight = 399;  // the panel's content moves by one page per arrow press
    int placesPerPage = 5;    // nn<j> is on page j / placesPerPage
    int places = 45;          // nn0.. of the panel art

    constexpr int pages() const { return (places + placesPerPage - 1) / placesPerPage; }
    constexpr int pageOf(int place) const { return place / placesPerPage; }
    // The content's offset with its last page shown: the up arrow scrolls only while the offset is above it.
    constexpr double lastPageOffset() const { return -pageHeight * (pages() - 1); }
};

inline constexpr PanelLayout kPanelLayout{};

}  // namespace latchkey::engine
