// Writing down draw calls as bytes (see canvas_fingerprint.h).
#include "platform/canvas_fingerprint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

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
    clips_.push_back(calls_.size() - 1);
}

void FingerprintCanvas::popClipRect() {
    const std::size_t begin = bytes_.size();
    appendRaw(bytes_, CallTag::PopClip);
    endCall(begin, std::nullopt);
    if (!clips_.empty()) clips_.pop_back();
}

void FingerprintCanvas::endCall(std::size_t begin, std::optional<Rect> reach, bool text) {
    Call call{begin, bytes_.size(), reach, text};
    call.clip = clips_.empty() ? kNoClip : clips_.back();
    const std::uint64_t under = call.clip == kNoClip ? 0 : calls_[call.clip].key;
    call.key = std::hash<std::string_view>{}(bytesOf(call)) ^ (under * 0x9e3779b97f4a7c15ULL + (under >> 29));
    calls_.push_back(call);
    keyed_ = false;
}

std::size_t FingerprintCanvas::callWithKey(std::uint64_t key) const {
    // A sorted list rather than a hash map: made in one allocation, as it is made anew for every
    // frame compared with the kept pictures.
    if (!keyed_) {
        byKey_.clear();
        byKey_.reserve(calls_.size());
        for (std::size_t i = 0; i < calls_.size(); ++i) byKey_.emplace_back(calls_[i].key, i);
        std::sort(byKey_.begin(), byKey_.end());
        keyed_ = true;
    }
    const auto it = std::lower_bound(byKey_.begin(), byKey_.end(), std::pair<std::uint64_t, std::size_t>{key, 0});
    if (it == byKey_.end() || it->first != key) return kNoCall;
    return std::next(it) != byKey_.end() && std::next(it)->first == key ? kManyCalls : it->second;
}

bool FingerprintCanvas::sameCall(std::size_t i, const FingerprintCanvas& other, std::size_t j) const {
    // The call itself, then the clip rectangles it is drawn under, innermost first.
    for (;;) {
        const Call& a = calls_[i];
        const Call& b = other.calls_[j];
        if (a.key != b.key || bytesOf(a) != other.bytesOf(b)) return false;
        if (a.clip == kNoClip || b.clip == kNoClip) return a.clip == b.clip;
        i = a.clip;
        j = b.clip;
    }
}

namespace {

// Of pairs in rising order of their first, the longest run rising in their second too.
std::vector<std::pair<std::size_t, std::size_t>> longestRisingRun(
    const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> ends;  // for each run length, the pair ending the run with the least second
    std::vector<std::size_t> before(pairs.size(), kNone);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto at = std::lower_bound(ends.begin(), ends.end(), pairs[k].second,
                                         [&](std::size_t e, std::size_t second) { return pairs[e].second < second; });
        if (at != ends.begin()) before[k] = *(at - 1);
        if (at == ends.end()) ends.push_back(k);
        else *at = k;
    }
    std::vector<std::pair<std::size_t, std::size_t>> run;
    for (std::size_t k = ends.empty() ? kNone : ends.back(); k != kNone; k = before[k]) run.push_back(pairs[k]);
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace

std::vector<Rect> differingReach(const FingerprintCanvas& before, const FingerprintCanvas& after,
                                 const std::function<bool(const Rect&)>& enough) {
    const auto& a = before.calls();
    const auto& b = after.calls();
    auto same = [&](std::size_t i, std::size_t j) { return before.sameCall(i, after, j); };
    std::vector<Rect> out;
    bool done = false;
    auto add = [&](const FingerprintCanvas::Call& call) {
        if (!call.reach || done) return;
        out.push_back(*call.reach);
        done = enough && enough(*call.reach);
    };
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
    const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    // First the calls whose like the other frame does not make at all: they differ however the rest
    // is matched, and a frame far from the other is found so at once, without matching the rest.
    std::vector<bool> aOnly(aEnd, false), bOnly(bEnd, false);
    for (std::size_t i = head; i < aEnd && !done; ++i)
        if (after.callWithKey(a[i].key) == FingerprintCanvas::kNoCall) aOnly[i] = true, add(a[i]);
    for (std::size_t j = head; j < bEnd && !done; ++j)
        if (before.callWithKey(b[j].key) == FingerprintCanvas::kNoCall) bOnly[j] = true, add(b[j]);
    if (done) return out;
    // The calls of a[aBegin, aStop) and b[bBegin, bStop) matched alike from both ends; the rest differ.
    auto gap = [&](std::size_t aBegin, std::size_t aStop, std::size_t bBegin, std::size_t bStop) {
        while (aBegin < aStop && bBegin < bStop && same(aBegin, bBegin)) ++aBegin, ++bBegin;
        while (aBegin < aStop && bBegin < bStop && same(aStop - 1, bStop - 1)) --aStop, --bStop;
        for (std::size_t i = aBegin; i < aStop && !done; ++i)
            if (!aOnly[i]) add(a[i]);
        for (std::size_t j = bBegin; j < bStop && !done; ++j)
            if (!bOnly[j]) add(b[j]);
    };
    // Anchors: calls made once in each frame, the same in both, in both middles.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = head; i < aEnd; ++i) {
        if (aOnly[i] || before.callWithKey(a[i].key) != i) continue;
        const std::size_t j = after.callWithKey(a[i].key);
        if (j >= head && j < bEnd && same(i, j)) pairs.emplace_back(i, j);
    }
    std::size_t ai = head, bj = head;
    for (const auto& [i, j] : longestRisingRun(pairs)) {
        gap(ai, i, bj, j);
        ai = i + 1;
        bj = j + 1;
    }
    gap(ai, aEnd, bj, bEnd);
    return out;
}

}  // namespace latchkey::platform
