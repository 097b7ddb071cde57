// Painting ahead a view the stage may go to next (see paint_ahead_view.h).
#include "platform/paint_ahead_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/screen.h"

namespace latchkey::platform {

namespace {

// Deeper than the art loader lets symbols nest: a walk never goes further.
constexpr int kDeepest = 100;

Affine placed(const Placement& at) { return {at.scaleX, at.scaleY, at.x, at.y}; }

// An element of the art as the timeline would first show it on `frame`, its symbol at `symbolFrame`
// and the clips under it at their first frame; `shown` paints it whatever the art says of its
// visibility (the game will show it).
void paintElement(const ElementDef& element, int frame, int symbolFrame, bool shown, const Affine& parentToStage,
                  double parentAlpha, const ArtLibrary& art, int depth, Canvas& canvas) {
    const Placement at = element.placementAt(frame);
    const double alpha = parentAlpha * at.alpha;
    if ((!at.visible && !shown) || alpha <= 0 || depth > kDeepest) return;
    const Affine toStage = placed(at).then(parentToStage);
    if (element.mask) canvas.pushClipRect(parentToStage.apply(*element.mask));
    switch (element.kind) {
        case ElementKind::Shape: canvas.drawShape(element.shape, toStage, alpha); break;
        case ElementKind::Text: canvas.drawText(element.text, element.text.text, toStage, alpha); break;
        case ElementKind::Clip:
            if (const Symbol* inner = art.find(element.symbol))
                for (const ElementDef& e : inner->elements)
                    if (e.onFrame(symbolFrame))
                        paintElement(e, symbolFrame, 1, false, toStage, alpha, art, depth + 1, canvas);
            break;
    }
    if (element.mask) canvas.popClipRect();
}

// The view's clip painted at its other frame: what stays on both frames as it stands (the game may
// have moved or hidden it), what the other frame brings from the art, and the children the game
// names as it will set them there.
class OtherFramePainter final : public ChildrenPainter {
public:
    OtherFramePainter(const Clip& clip, const Stage::ViewAhead& view, const ArtLibrary& art)
        : clip_(clip), view_(view), art_(art) {}
    bool paintInstead(const Clip& clip, const Affine& toStage, double alpha, Canvas& canvas) const override {
        if (view_.toFront && &clip == clip_.parent().get()) {
            // Its siblings as they stand, the view's clip in front of them.
            for (const auto& child : clip.children())
                if (child.get() != &clip_) paintClip(*child, toStage, alpha, canvas, this);
            paintClip(clip_, toStage, alpha, canvas, this);
            return true;
        }
        if (&clip != &clip_ || !clip.symbol()) return false;
        for (const ElementDef& element : clip.symbol()->elements) {
            if (!element.onFrame(view_.frame)) continue;
            const Stage::ChildAhead* set = settingOf(element);
            if (set && set->visible == false) continue;
            const bool shown = set && set->visible == true;
            const auto live = std::find_if(clip.children().begin(), clip.children().end(),
                                           [&](const ClipPtr& child) { return child->elementDef() == &element; });
            const bool asItStands = live != clip.children().end() && !element.animated();
            if (set && !set->label.empty())
                paintElement(element, view_.frame, frameOf(element, set->label), shown, toStage, alpha, art_, 0, canvas);
            else if (asItStands && shown)
                paintClipShown(**live, toStage, alpha, canvas, this);
            else if (asItStands)
                paintClip(**live, toStage, alpha, canvas, this);
            else
                paintElement(element, view_.frame, 1, shown, toStage, alpha, art_, 0, canvas);
        }
        return true;
    }

    std::optional<bool> visibleInstead(const Clip& clip) const override {
        for (const Stage::ClipShownAhead& other : view_.others)
            if (other.clip.get() == &clip) return other.visible;
        return std::nullopt;
    }

private:
    const Stage::ChildAhead* settingOf(const ElementDef& element) const {
        if (element.name.empty()) return nullptr;
        const auto it = std::find_if(view_.children.begin(), view_.children.end(),
                                     [&](const Stage::ChildAhead& c) { return c.name == element.name; });
        return it == view_.children.end() ? nullptr : &*it;
    }
    // The frame of the element's symbol with `label`; its first when it has none.
    int frameOf(const ElementDef& element, const std::string& label) const {
        const Symbol* symbol = art_.find(element.symbol);
        const std::optional<int> frame = symbol ? symbol->frameOfLabel(label) : std::nullopt;
        return frame.value_or(1);
    }

    const Clip& clip_;
    const Stage::ViewAhead& view_;
    const ArtLibrary& art_;
};

}  // namespace

void paintViewAhead(const Stage& stage, const Stage::ViewAhead& view, Canvas& canvas) {
    const Clip* clip = view.clip.get();
    if (!clip) return;
    const OtherFramePainter painter(*clip, view, stage.art());
    paintClip(*stage.rootPtr(), Affine{}, 1, canvas, &painter);
}

}  // namespace latchkey::platform
