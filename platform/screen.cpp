// The screen: painting the display list back to front, then the ad overlays above it, and sending
// pointer input to whichever of them a press began on.
#include "platform/screen.h"

#include "platform/canvas_fingerprint.h"
#include "platform/paint_ahead_view.h"

namespace latchkey::platform {

void paintClip(const Clip& clip, const Affine& parentToStage, double parentAlpha, Canvas& canvas,
               const ChildrenPainter* instead) {
    const bool visible = instead ? instead->visibleInstead(clip).value_or(clip.visible()) : clip.visible();
    if (visible) paintClipShown(clip, parentToStage, parentAlpha, canvas, instead);
}

void paintClipShown(const Clip& clip, const Affine& parentToStage, double parentAlpha, Canvas& canvas,
                    const ChildrenPainter* instead) {
    const double alpha = parentAlpha * clip.alpha();
    if (alpha <= 0) return;  // nothing of it or below it can show
    const Affine toStage = clip.localTransform().then(parentToStage);

    // The mask is in the parent's coordinates, and clips the glow as well as the content.
    const auto& mask = clip.mask();
    if (mask) canvas.pushClipRect(parentToStage.apply(*mask));
    if (const auto& glow = clip.glow()) {
        const Rect bounds = clip.localBounds();
        if (!bounds.empty()) canvas.drawGlow(toStage.apply(bounds), *glow, alpha);
    }
    switch (clip.kind()) {
        case ElementKind::Shape:
            if (const ShapeDef* shape = clip.shapeDef()) canvas.drawShape(*shape, toStage, alpha);
            break;
        case ElementKind::Text:
            if (const TextDef* text = clip.textDef()) canvas.drawText(*text, clip.text(), toStage, alpha);
            break;
        case ElementKind::Clip:
            if (instead && instead->paintInstead(clip, toStage, alpha, canvas)) break;
            for (const auto& child : clip.children()) paintClip(*child, toStage, alpha, canvas, instead);
            break;
    }
    if (mask) canvas.popClipRect();
}

void paintStage(const Stage& stage, Canvas& canvas) { paintClip(*stage.rootPtr(), Affine{}, 1, canvas); }

ScreenOverlay* Screen::pointerOwner() const {
    // Later overlays lie above earlier ones.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
        if ((*it)->takesPointer()) return *it;
    return nullptr;
}

void Screen::pointerDown(Point p) {
    pressedOverlay_ = pointerOwner();
    if (pressedOverlay_)
        pressedOverlay_->pointerDown(p);
    else
        stage_.pointerDown(p);
}

void Screen::pointerMove(Point p) {
    // Overlays do not follow moves; a press that began on the stage keeps feeding it, even when an
    // overlay has come up since, so that a drag in progress sees where the pointer goes.
    if (pressedOverlay_) return;
    if (stage_.pointerIsDown() || !pointerOwner()) stage_.pointerMove(p);
}

void Screen::pointerUp(Point p) {
    // The release goes where the press went, whatever has come up or gone since.
    if (ScreenOverlay* pressed = pressedOverlay_) {
        pressedOverlay_ = nullptr;
        pressed->pointerUp(p);
        return;
    }
    if (stage_.pointerIsDown()) {
        stage_.pointerUp(p);
        return;
    }
    // A release with no press before it: to whatever takes the pointer now.
    if (ScreenOverlay* owner = pointerOwner())
        owner->pointerUp(p);
    else
        stage_.pointerUp(p);
}

void Screen::paint(Canvas& canvas) const {
    paintStage(stage_, canvas);
    for (const ScreenOverlay* overlay : overlays_) overlay->paint(canvas);
}

void Screen::paintAhead(const Stage::ViewAhead& view, Canvas& canvas) const {
    paintViewAhead(stage_, view, canvas);
    for (const ScreenOverlay* overlay : overlays_) overlay->paint(canvas);
}

ScreenPicture Screen::picture() const {
    FingerprintCanvas overlays;
    for (const ScreenOverlay* overlay : overlays_) overlay->paint(overlays);
    return {stage_.rootPtr()->revision(), overlays.fingerprint()};
}

}  // namespace latchkey::platform
