// Writing down draw calls as bytes (see canvas_fingerprint.h).
#include "platform/canvas_fingerprint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace latchkey::platform {

namespace {

// Each call starts with its own tag, so that different sequences of calls never read the same.
enum class CallTag : char { Shape = 'S', Text = 'T', Glow = 'G', PushClip = 'P', PopClip = 'p' };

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

Rect shapeReach(const ShapeDef& shape, const Affine& toStage) {
    ShapeDef area = shape;
    area.stroke.reset();
    const Rect reach = toStage.apply(area.bounds());
    const bool stroked = shape.stroke || (shape.kind == ShapeKind::Line && shape.fill);
    // Strokes widen as the shape scales, by the mean of its two scales (as the canvas draws them).
    const double out = stroked ? 2 * std::max(shape.strokeWidth, 0.0) * std::sqrt(std::abs(toStage.sx * toStage.sy)) : 0;
    return {reach.x - out, reach.y - out, reach.w + 2 * out, reach.h + 2 * out};
}

Rect glowReach(const Rect& box, const Glow& glow) {
    const double bx = std::max(0.0, glow.blurX), by = std::max(0.0, glow.blurY);
    return {box.x - bx, box.y - by, box.w + 2 * bx, box.h + 2 * by};
}

void FingerprintCanvas::drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::Shape);
    appendShapeGeometry(bytes_, shape);
    appendOptionalColor(bytes_, shape.fill);
    appendOptionalColor(bytes_, shape.stroke);
    appendAffine(bytes_, toStage);
    appendRaw(bytes_, alpha);
    endCall(begin, shapeReach(shape, toStage));
}

void FingerprintCanvas::drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::Text);
    appendString(bytes_, text);
    appendRect(bytes_, def.box);
    appendRaw(bytes_, def.size);
    appendColor(bytes_, def.color);
    appendRaw(bytes_, def.align);
    appendRaw(bytes_, def.bold);
    appendRaw(bytes_, def.fit);
    appendAffine(bytes_, toStage);
    appendRaw(bytes_, alpha);
    endCall(begin, toStage.apply(def.box), true);  // text is cut to its box
}

void FingerprintCanvas::drawGlow(const Rect& stageBox, const Glow& glow, double alpha) {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::Glow);
    appendRect(bytes_, stageBox);
    appendColor(bytes_, glow.color);
    for (double v : {glow.alpha, glow.blurX, glow.blurY, glow.strength, alpha}) appendRaw(bytes_, v);
    appendRaw(bytes_, glow.quality);
    endCall(begin, glowReach(stageBox, glow));
}

void FingerprintCanvas::pushClipRect(const Rect& stageRect) {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::PushClip);
    appendRect(bytes_, stageRect);
    // What the calls up to the matching pop show changes only inside the old and the new rectangle.
    endCall(begin, stageRect);
}

void FingerprintCanvas::popClipRect() {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::PopClip);
    endCall(begin, std::nullopt);
}

std::vector<Rect> differingReach(const FingerprintCanvas& before, const FingerprintCanvas& after,
                                 const std::function<bool(const Rect&)>& enough) {
    const auto& a = before.calls();
    const auto& b = after.calls();
    auto same = [&](std::size_t i, std::size_t j) { return before.bytesOf(a[i]) == after.bytesOf(b[j]); };
    std::vector<Rect> out;
    bool done = false;
    auto add = [&](const FingerprintCanvas::Call& call) {
        if (!call.reach || done) return;
        out.push_back(*call.reach);
        done = enough && enough(*call.reach);
    };
    if (a.size() == b.size()) {
        // The same number of calls: compared one for one (a change of value, or of order).
        for (std::size_t i = 0; i < a.size() && !done; ++i)
            if (!same(i, i)) add(a[i]), add(b[i]);
        return out;
    }
    // Calls came or went: what lies between the common beginning and the common end differs.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
    for (std::size_t i = head; i < a.size() - tail && !done; ++i) add(a[i]);
    for (std::size_t j = head; j < b.size() - tail && !done; ++j) add(b[j]);
    return out;
}

}  // namespace latchkey::platform
