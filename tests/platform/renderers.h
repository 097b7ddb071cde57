// Offscreen renderers for the tests that compare a picture painted from what was kept with one
// painted afresh.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/host/offscreen.h"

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

}  // namespace latchkey::platform::testing
