// Writing down draw calls as bytes (see canvas_fingerprint.h).
#include "platform/canvas_fingerprint.h"

#include <cstring>
#include <optional>

namespace latchkey::platform {

namespace {

// Each call starts with its own tag, so that different sequences of calls never read the same.
enum class Call : char { Shape = 'S', Text = 'T', Glow = 'G', PushClip = 'P', PopClip = 'p' };

template <typename T>
void appendRaw(std::string& out, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void appendRect(std::string& out, const Rect& r) {
    for (double v : {r.x, r.y, r.w, r.h}) appendRaw(out, v);
}

void appendColor(std::string& out, const Color& c) {
    for (auto v : {c.r, c.g, c.b, c.a}) appendRaw(out, v);
}

void appendOptionalColor(std::string& out, const std::optional<Color>& c) {
    appendRaw(out, c.has_value());
    if (c) appendColor(out, *c);
}

void appendString(std::string& out, const std::string& text) {
    appendRaw(out, text.size());
    out += text;
}

}  // namespace

void appendShapeGeometry(std::string& out, const ShapeDef& shape) {
    appendRaw(out, shape.kind);
    appendRect(out, shape.box);
    appendRaw(out, shape.radius);
    appendRaw(out, shape.strokeWidth);
    appendRaw(out, shape.points.size());
    for (const Point& p : shape.points) {
        appendRaw(out, p.x);
        appendRaw(out, p.y);
    }
}

void appendAffine(std::string& out, const Affine& transform) {
    for (double v : {transform.sx, transform.sy, transform.tx, transform.ty}) appendRaw(out, v);
}

void FingerprintCanvas::drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) {
    appendRaw(bytes_, Call::Shape);
    appendShapeGeometry(bytes_, shape);
    appendOptionalColor(bytes_, shape.fill);
    appendOptionalColor(bytes_, shape.stroke);
    appendAffine(bytes_, toStage);
    appendRaw(bytes_, alpha);
}

void FingerprintCanvas::drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) {
    appendRaw(bytes_, Call::Text);
    appendString(bytes_, text);
    appendRect(bytes_, def.box);
    appendRaw(bytes_, def.size);
    appendColor(bytes_, def.color);
    appendRaw(bytes_, def.align);
    appendRaw(bytes_, def.bold);
    appendAffine(bytes_, toStage);
    appendRaw(bytes_, alpha);
}

void FingerprintCanvas::drawGlow(const Rect& stageBox, const Glow& glow, double alpha) {
    appendRaw(bytes_, Call::Glow);
    appendRect(bytes_, stageBox);
    appendColor(bytes_, glow.color);
    for (double v : {glow.alpha, glow.blurX, glow.blurY, glow.strength, alpha}) appendRaw(bytes_, v);
    appendRaw(bytes_, glow.quality);
}

void FingerprintCanvas::pushClipRect(const Rect& stageRect) {
    appendRaw(bytes_, Call::PushClip);
    appendRect(bytes_, stageRect);
}

void FingerprintCanvas::popClipRect() { appendRaw(bytes_, Call::PopClip); }

}  // namespace latchkey::platform
