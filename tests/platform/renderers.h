// Offscreen renderers for the tests that compare a picture painted from what was kept with one
// painted afresh.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/offscreen.h"
#include "platform/screen.h"
#include "platform/stage.h"

namespace latchkey::platform::testing {

// A renderer that keeps pictures (`keeping`) or one that paints every frame afresh.
inline std::unique_ptr<OffscreenRenderer> renderer(bool keeping) {
    if (keeping)
        unsetenv("LATCHKEY_RENDER_CACHE");
    else
        setenv("LATCHKEY_RENDER_CACHE", "off", 1);
    std::string error;
    auto made = OffscreenRenderer::create(error);
    unsetenv("LATCHKEY_RENDER_CACHE");
    return made;
}

// Every pixel that differs between two pictures lies in the parts the second paint says it changed
// (all a window sends to the screen).
inline void expectChangesInside(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         const std::vector<Rect>& parts) {
    ASSERT_EQ(before.size(), after.size());
    std::size_t outside = 0;
    for (std::size_t i = 0; i + 3 < after.size(); i += 4) {
        if (std::equal(after.begin() + long(i), after.begin() + long(i) + 4, before.begin() + long(i))) continue;
        const double x = double(i / 4 % OffscreenRenderer::kWidth) + 0.5, y = double(i / 4 / OffscreenRenderer::kWidth) + 0.5;
        const bool inside = std::any_of(parts.begin(), parts.end(), [&](const Rect& r) {
            return x > r.x && x < r.right() && y > r.y && y < r.bottom();
        });
        outside += inside ? 0 : 1;
    }
    EXPECT_EQ(outside, 0u) << "pixels changed outside the parts said to change";
}

// Paints the screen keeping pictures, names `view` ahead and has it painted between frames (the
// picture on screen left as it was), then `enter`s it: the view must be entered from its picture
// painted ahead, and end as a fresh picture.
inline void expectEnteredFromItsPictureAsFresh(Screen& screen, Stage::ViewAhead view, const std::function<void()>& enter) {
    auto kept = renderer(true), fresh = renderer(false);
    ASSERT_TRUE(kept && fresh);
    kept->paint(screen);
    screen.stage().nameViewsAhead({std::move(view)});
    const std::size_t paintedBefore = kept->viewsPaintedAhead();
    kept->prepareAhead(screen, 50);
    ASSERT_EQ(kept->viewsPaintedAhead(), paintedBefore + 1) << "the named view was painted ahead";
    EXPECT_TRUE(kept->pixels() == fresh->render(screen)) << "painting ahead changed the picture on screen";
    enter();
    const std::size_t shownBefore = kept->aheadViewsShown();
    const std::vector<std::uint8_t> before = kept->pixels();
    kept->paint(screen);
    expectChangesInside(before, kept->pixels(), kept->changedParts());
    EXPECT_EQ(kept->aheadViewsShown(), shownBefore + 1) << "the view was entered from its picture painted ahead";
    EXPECT_TRUE(kept->pixels() == fresh->render(screen)) << "the view entered shows another picture";
}

}  // namespace latchkey::platform::testing
