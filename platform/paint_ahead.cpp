// Finding the shapes and texts the display list may show soon (see paint_ahead.h).
#include "platform/paint_ahead.h"

#include <functional>
#include <vector>

namespace latchkey::platform {

namespace {

// Deeper than the art loader lets symbols nest: a walk never goes further.
constexpr int kDeepest = 100;

Affine placed(const Placement& at) { return {at.scaleX, at.scaleY, at.x, at.y}; }

}  // namespace

std::size_t PaintAhead::SeenHash::operator()(const Seen& s) const {
    std::size_t h = std::hash<const void*>{}(s.what);
    for (double v : {s.at.sx, s.at.sy, s.at.tx, s.at.ty}) h = h * 1000003u ^ std::hash<double>{}(v);
    return h;
}

bool PaintAhead::firstSight(const void* what, const Affine& at) {
    if (budget_ == 0) return false;
    if (!seen_.insert({what, at}).second) return false;
    --budget_;
    return true;
}

namespace {

// The field's transform to the stage composed from the root down, as the painter composes it: the
// renderer keys what it makes by the transform's bits, which another order of products can change.
Affine composedAsPainted(const ClipRef& field) {
    std::vector<const Clip*> line;
    for (ClipRef at = field; at; at = at->parent()) line.push_back(at.get());
    Affine toStage{};
    for (auto it = line.rbegin(); it != line.rend(); ++it) toStage = (*it)->localTransform().then(toStage);
    return toStage;
}

}  // namespace

void PaintAhead::collect(const Stage& stage, PaintFound& found) {
    // A place to stop, so that what is remembered stays bounded however long the game runs (a dragged
    // shape is seen at every position it passes): past that it starts again from nothing.
    if (seen_.size() > 8 * kMostPerCall) seen_.clear();
    budget_ = kMostPerCall;
    walkLive(*stage.rootPtr(), Affine{}, stage.art(), found);
    for (const Stage::NextText& next : stage.nextTexts()) {
        const ClipPtr field = next.field.lock();
        if (!field || field->kind() != ElementKind::Text || !field->textDef()) continue;
        found.texts.push_back({field->textDef(), next.text, composedAsPainted(next.field)});
    }
}

void PaintAhead::walkLive(const Clip& clip, const Affine& parentToStage, const ArtLibrary& art,
                           PaintFound& found) {
    // Hidden clips and faded ones too: they are the ones about to show. As the painter composes it.
    const Affine toStage = clip.localTransform().then(parentToStage);
    switch (clip.kind()) {
        case ElementKind::Shape:
            if (const ShapeDef* shape = clip.shapeDef(); shape && firstSight(shape, toStage))
                found.shapes.push_back({shape, toStage});
            break;
        case ElementKind::Text:
            if (const TextDef* text = clip.textDef()) found.texts.push_back({text, clip.text(), toStage});
            break;
        case ElementKind::Clip:
            // A playing clip (a transition, a loop) shows something else at every tick: what it shows
            // is made as it is drawn, not guessed at each place it passes.
            if (clip.playing()) break;
            for (const auto& child : clip.children()) walkLive(*child, toStage, art, found);
            if (const Symbol* symbol = clip.symbol()) walkSymbol(*symbol, toStage, art, 0, found);
            break;
    }
}

void PaintAhead::walkSymbol(const Symbol& symbol, const Affine& toStage, const ArtLibrary& art, int depth,
                             PaintFound& found) {
    // A symbol at a place it was walked at before holds nothing new.
    if (depth > kDeepest || !firstSight(&symbol, toStage)) return;
    for (const ElementDef& element : symbol.elements) {
        const Symbol* inner = element.kind == ElementKind::Clip ? art.find(element.symbol) : nullptr;
        if (element.kind == ElementKind::Clip && !inner) continue;
        for (const Keyframe& key : element.keys) {
            if (!element.onFrame(key.frame)) continue;
            const Affine at = placed(element.placementAt(key.frame)).then(toStage);
            if (inner) {
                walkSymbol(*inner, at, art, depth + 1, found);
            } else if (element.kind == ElementKind::Text) {
                if (firstSight(&element.text, at)) found.texts.push_back({&element.text, element.text.text, at});
            } else if (firstSight(&element.shape, at)) {
                found.shapes.push_back({&element.shape, at});
            }
        }
    }
}

}  // namespace latchkey::platform
