// Painting ahead a view the stage may go to next (see paint_ahead_view.h).
#include "platform/paint_ahead_view.h"

#include <algorithm>

#include "platform/screen.h"

namespace latchkey::platform {

namespace {

// Deeper than the art loader lets symbols nest: a walk never goes further.
constexpr int kDeepest = 100;

Affine placed(const Placement& at) { return {at.scaleX, at.scaleY, at.x, at.y}; }

// An element of the art as the timeline would first show it on `frame`, clips at their first frame.
void paintElement(const ElementDef& element, int frame, const Affine& parentToStage, double parentAlpha,
                  const ArtLibrary& art, int depth, Canvas& canvas) {
    const Placement at = element.placementAt(frame);
    const double alpha = parentAlpha * at.alpha;
    if (!at.visible || alpha <= 0 || depth > kDeepest) return;
    const Affine toStage = placed(at).then(parentToStage);
    if (element.mask) canvas.pushClipRect(parentToStage.apply(*element.mask));
    switch (element.kind) {
        case ElementKind::Shape: canvas.drawShape(element.shape, toStage, alpha); break;
        case ElementKind::Text: canvas.drawText(element.text, element.text.text, toStage, alpha); break;
        case ElementKind::Clip:
            if (const Symbol* inner = art.find(element.symbol))
                for (const ElementDef& e : inner->elements)
                    if (e.onFrame(1)) paintElement(e, 1, toStage, alpha, art, depth + 1, canvas);
            break;
    }
    if (element.mask) canvas.popClipRect();
}

// The view's clip painted at its other frame: what stays on both frames as it stands (the game may
// have moved or hidden it), what the other frame brings from the art.
class OtherFramePainter final : public ChildrenPainter {
public:
    OtherFramePainter(const Clip& clip, int frame, const ArtLibrary& art) : clip_(clip), frame_(frame), art_(art) {}
    bool paintInstead(const Clip& clip, const Affine& toStage, double alpha, Canvas& canvas) const override {
        if (&clip != &clip_ || !clip.symbol()) return false;
        for (const ElementDef& element : clip.symbol()->elements) {
            if (!element.onFrame(frame_)) continue;
            const auto live = std::find_if(clip.children().begin(), clip.children().end(),
                                           [&](const ClipPtr& child) { return child->elementDef() == &element; });
            if (live != clip.children().end() && !element.animated())
                paintClip(**live, toStage, alpha, canvas, this);
            else
                paintElement(element, frame_, toStage, alpha, art_, 0, canvas);
        }
        return true;
    }

private:
    const Clip& clip_;
    int frame_;
    const ArtLibrary& art_;
};

}  // namespace

void paintViewAhead(const Stage& stage, const Stage::ViewAhead& view, Canvas& canvas) {
    const Clip* clip = view.clip.get();
    if (!clip) return;
    const OtherFramePainter painter(*clip, view.frame, stage.art());
    paintClip(*stage.rootPtr(), Affine{}, 1, canvas, &painter);
}

}  // namespace latchkey::platform
