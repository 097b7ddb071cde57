// A canvas that draws nothing and writes down, as bytes, everything it was asked to draw: two
// fingerprints are equal exactly when the same calls with the same values were made, so a painter's
// output can be compared with the last frame's without drawing it. The shape bytes also key the
// SDL canvas's kept meshes.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace latchkey::platform {

// Appends the geometry of a shape (kind, box, radius, points, stroke width; not its colours).
void appendShapeGeometry(std::string& out, const ShapeDef& shape);
void appendAffine(std::string& out, const Affine& transform);

class FingerprintCanvas final : public Canvas {
public:
    const std::string& fingerprint() const { return bytes_; }

    void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) override;
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) override;
    void drawGlow(const Rect& stageBox, const Glow& glow, double alpha) override;
    void pushClipRect(const Rect& stageRect) override;
    void popClipRect() override;

private:
    std::string bytes_;
};

}  // namespace latchkey::platform
