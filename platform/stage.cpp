// The stage: making clips from the art, the frame tick and pointer hit testing.
#include "platform/stage.h"

#include <algorithm>

namespace latchkey::platform {

Stage::Stage(std::shared_ptr<const ArtLibrary> art)
    : art_(std::move(art)),
      diagnostics_(std::make_shared<DiagnosticLog>()),
      root_(std::make_shared<Clip>(this, ElementKind::Clip, nullptr, nullptr, "stage")) {}

Stage::~Stage() {
    // Clips outlive nothing: once the stage goes, every reference to them reads as absent.
    root_->dispose();
}

ClipPtr Stage::create(std::string_view symbolName) {
    const Symbol* symbol = art_->find(symbolName);
    if (!symbol) return nullptr;
    auto clip = std::make_shared<Clip>(this, ElementKind::Clip, symbol, nullptr, std::string());
    clip->buildInitialFrame();
    clip->setPlaying(symbol->autoplay);
    return clip;
}

ClipPtr Stage::createElement(const ElementDef& def, int elementIndex, int parentFrame) {
    const Symbol* symbol = nullptr;
    if (def.kind == ElementKind::Clip) {
        symbol = art_->find(def.symbol);
        if (!symbol) return nullptr;  // the art loader refuses such art; never reached with loaded art
    }
    auto clip = std::make_shared<Clip>(this, def.kind, symbol, &def, def.name);
    clip->elementIndex_ = elementIndex;
    clip->placeFromTimeline(def, parentFrame);
    clip->buildInitialFrame();
    if (symbol) clip->setPlaying(symbol->autoplay);
    return clip;
}

void Stage::tick() {
    runPendingActions();
    advancePlayheads();
    runEveryFrameListeners();
}

void Stage::queueFrameAction(const ClipRef& clip, int frame) {
    if (auto* c = clip.get()) pendingActions_.push_back({clip, frame, c->frameChanges()});
}

void Stage::watchEveryFrame(const ClipRef& clip) {
    if (std::find(everyFrameClips_.begin(), everyFrameClips_.end(), clip) == everyFrameClips_.end())
        everyFrameClips_.push_back(clip);
}

bool Stage::hasEveryFrameListeners() const {
    return std::any_of(everyFrameClips_.begin(), everyFrameClips_.end(),
                       [](const ClipRef& c) { return c && c->hasListeners(ClipEvent::EveryFrame); });
}

void Stage::runPendingActions() {
    // Actions registered while these run wait for the next tick.
    const auto pending = std::move(pendingActions_);
    pendingActions_.clear();
    for (const auto& entry : pending)
        if (auto clip = entry.clip.lock()) clip->runPendingAction(entry.frame, entry.frameChanges);
}

namespace {

void collectPlaying(const ClipPtr& clip, std::vector<ClipRef>& out) {
    if (clip->playing()) out.emplace_back(clip);
    for (const auto& child : clip->children()) collectPlaying(child, out);
}

}  // namespace

void Stage::advancePlayheads() {
    // Clips made by this tick's frame changes start on their frame 1 and move from the next tick.
    std::vector<ClipRef> playing;
    collectPlaying(root_, playing);
    for (const auto& ref : playing)
        if (auto clip = ref.lock(); clip && clip->playing()) clip->advancePlayhead();
}

void Stage::runEveryFrameListeners() {
    std::erase_if(everyFrameClips_, [](const ClipRef& c) { return !c || !c->hasListeners(ClipEvent::EveryFrame); });
    const auto clips = everyFrameClips_;
    for (const auto& ref : clips) {
        if (auto clip = ref.lock())
            clip->dispatch({ClipEvent::EveryFrame, ref, ref, pointer_});
    }
}

namespace {

enum class HitKind { None, Content, Target };
struct Hit {
    HitKind kind = HitKind::None;
    Clip* clip = nullptr;
};

// Hit testing by bounding boxes of the shapes and texts, inside every mask, topmost first. A clip that
// does not take pointer input lets a press on its own graphics through to what lies below it.
Hit hitNode(const Clip& node, Point p, const Affine& parentToStage) {
    if (!node.visible()) return {};
    if (node.mask() && !parentToStage.apply(*node.mask()).contains(p)) return {};
    const Affine toStage = node.localTransform().then(parentToStage);
    if (node.kind() != ElementKind::Clip)
        return toStage.apply(node.localBounds()).contains(p) ? Hit{HitKind::Content, nullptr} : Hit{};

    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Hit hit = hitNode(**it, p, toStage);
        if (hit.kind == HitKind::None) continue;
        if (!node.childrenPointerEnabled())
            return node.pointerEnabled() ? Hit{HitKind::Target, const_cast<Clip*>(&node)} : Hit{};
        if (hit.kind == HitKind::Target) return hit;
        if (node.pointerEnabled()) return {HitKind::Target, const_cast<Clip*>(&node)};
    }
    return {};
}

}  // namespace

ClipRef Stage::hitTest(Point p) const {
    const Hit hit = hitNode(*root_, p, Affine{});
    if (hit.kind == HitKind::Target && hit.clip) return hit.clip->ref();
    return root_;
}

void Stage::dispatchBubbling(ClipEvent type, const ClipRef& target, Point p) {
    // The path is fixed when the event starts, so handlers that move or destroy clips do not change it.
    std::vector<ClipRef> path;
    for (ClipRef at = target; at; at = at->parent()) path.push_back(at);
    for (const auto& current : path)
        if (current) current->dispatch({type, target, current, p});
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pressed_ = true;
    pressTarget_ = hitTest(p);
    dispatchBubbling(ClipEvent::PointerDown, pressTarget_, p);
}

void Stage::pointerMove(Point p) { pointer_ = p; }

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pressed_ = false;
    const ClipRef target = hitTest(p);
    const ClipRef pressed = pressTarget_;
    pressTarget_ = {};
    dispatchBubbling(ClipEvent::PointerUp, target, p);
    // A click is a press and a release on the same clip.
    if (pressed && pressed == target) dispatchBubbling(ClipEvent::Click, target, p);
}

}  // namespace latchkey::platform
