// What the painters draw on. The stage painter and the simulated ad overlays draw through this
// interface; the SDL canvas (sdl_canvas.h) draws it into a window or an off-screen picture.
#pragma once

#include <string>

#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/symbol.h"

namespace latchkey::platform {

class Canvas {
public:
    virtual ~Canvas() = default;
    // Shapes and text in their own coordinates, mapped to the stage by `toStage`, faded by `alpha`.
    virtual void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) = 0;
    virtual void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) = 0;
    // A soft halo around a stage rectangle, drawn before the clip it belongs to.
    virtual void drawGlow(const Rect& stageBox, const Glow& glow, double alpha) = 0;
    // Drawing is kept inside the intersection of the clip rectangles pushed (stage coordinates).
    virtual void pushClipRect(const Rect& stageRect) = 0;
    virtual void popClipRect() = 0;
};

}  // namespace latchkey::platform
