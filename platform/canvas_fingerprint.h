// A canvas that draws nothing and writes down, as bytes, everything it was asked to draw: two
// fingerprints are equal exactly when the same calls with the same values were made, so a painter's
// output can be compared with the last frame's without drawing it. Each call's bytes and the stage
// box it can touch are kept apart too, so that two frames can be compared call by call to find
// where they differ. The shape bytes also key the SDL canvas's kept shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace latchkey::platform {

// Appends the geometry of a shape (kind, box, radius, points, stroke width; not its colours).
void appendShapeGeometry(std::string& out, const ShapeDef& shape);
void appendAffine(std::string& out, const Affine& transform);
// The stage box that a shape drawn through `toStage` can colour: a stroke's mitred corners reach out
// up to twice its width (a line given only a fill colour is stroked in it).
Rect shapeReach(const ShapeDef& shape, const Affine& toStage);
// The stage box a glow around `box` can tint.
Rect glowReach(const Rect& box, const Glow& glow);

class FingerprintCanvas final : public Canvas {
public:
    static constexpr std::size_t kNoClip = static_cast<std::size_t>(-1);
    struct Call {
        std::size_t begin = 0, end = 0;  // its bytes in the fingerprint
        std::optional<Rect> reach;       // the stage box it can draw in; none for the end of a clip
        bool text = false;
        std::size_t clip = kNoClip;  // the clip rectangle it is drawn under (the call that pushed it)
        std::uint64_t key = 0;       // a hash of its bytes and of the clip rectangles it is drawn under
    };
    const std::string& fingerprint() const { return bytes_; }
    const std::vector<Call>& calls() const { return calls_; }
    std::string_view bytesOf(const Call& call) const {
        return std::string_view(bytes_).substr(call.begin, call.end - call.begin);
    }
    // True when call `i` here and call `j` of `other` draw the same thing under the same clip
    // rectangles: each has the same effect on every pixel.
    bool sameCall(std::size_t i, const FingerprintCanvas& other, std::size_t j) const;
    // The call with `key`: kNoCall when none has it, kManyCalls when more than one has.
    static constexpr std::size_t kNoCall = static_cast<std::size_t>(-1), kManyCalls = kNoCall - 1;
    std::size_t callWithKey(std::uint64_t key) const;

    void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) override;
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) override;
    void drawGlow(const Rect& stageBox, const Glow& glow, double alpha) override;
    void pushClipRect(const Rect& stageRect) override;
    void popClipRect() override;

private:
    void endCall(std::size_t begin, std::optional<Rect> reach, bool text = false);

    std::string bytes_;
    std::vector<Call> calls_;
    std::vector<std::size_t> clips_;  // the calls that pushed the clip rectangles open now
    // The calls by key, (key, call) in order, made the first time one is looked for (a kept picture
    // is compared often).
    mutable std::vector<std::pair<std::uint64_t, std::size_t>> byKey_;
    mutable bool keyed_ = false;
};

// The stage boxes where two frames' calls differ: the boxes of the calls of either frame left out of
// a matching of the same calls (same bytes, under the same clip rectangles) in the same order in both.
// Outside them both frames draw the same: every call that can touch a pixel there is in both, in the
// same order among themselves, clipped alike. The matching takes the common beginning and end, then
// between them the calls found once in each as anchors (the longest run of them in the same order in
// both), and from each anchor the calls that follow and precede it alike.
// `enough`, when given, is asked of each box found: once it says yes the search stops and the boxes
// found so far are given, that one last (the caller learnt what it needed: that they differ this much).
std::vector<Rect> differingReach(const FingerprintCanvas& before, const FingerprintCanvas& after,
                                 const std::function<bool(const Rect&)>& enough = {});

}  // namespace latchkey::platform
