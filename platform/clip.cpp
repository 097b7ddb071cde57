// Timeline clips: playheads, frame actions, children on frame spans, placement and pointer settings.
#include "platform/clip.h"

#include <algorithm>
#include <atomic>

#include "platform/diagnostics.h"
#include "platform/stage.h"

namespace latchkey::platform {

namespace {

// One counter for every clip of the program, so that no two pictures ever share a revision.
std::uint64_t nextRevision() {
    // Relaxed order is enough, since a revision only has to be unique and guards no other memory.
    // fetch_add gives the old count, so the first clip gets 1 and 0 is never handed out at the
    // start.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The doubles are compared exactly, not within a tolerance: setPlacement relies on this so that
// even the smallest move gets a new revision.
bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.alpha == b.alpha &&
           a.visible == b.visible;
}

}  // namespace

// --- ClipRef

ClipRef::ClipRef(const ClipPtr& clip) : clip_(clip) {
    // The log is copied from the clip so that the reference can still report a call after the clip
    // itself is gone.
    if (clip) log_ = clip->log_;
}

bool ClipRef::exists() const { return get() != nullptr; }

// A disposed clip counts as absent even while something still owns it. The temporary ownership
// ends on return, so the raw pointer holds only while someone else keeps the clip; across code
// that may destroy it, take lock() instead.
Clip* ClipRef::get() const {
    auto locked = clip_.lock();
    return locked && locked->alive() ? locked.get() : nullptr;
}

ClipPtr ClipRef::lock() const {
    auto locked = clip_.lock();
    return locked && locked->alive() ? locked : nullptr;
}

ClipAccess ClipRef::operator->() const {
    if (Clip* clip = get()) return ClipAccess(clip);
    if (auto log = log_.lock()) log->tell("a call on an absent clip");
    return ClipAccess(Clip::inert());
}

// clip_ is read out of standIn_ after the move, so standIn_ must be declared before clip_ in the
// class.
ClipAccess::ClipAccess(std::unique_ptr<Clip> standIn) : standIn_(std::move(standIn)), clip_(standIn_.get()) {}

ClipAccess::~ClipAccess() = default;

// --- Clip

std::unique_ptr<Clip> Clip::inert() {
    // Never alive, so every operation on it returns before touching anything.
    auto clip = std::make_unique<Clip>(nullptr, ElementKind::Clip, nullptr, nullptr, std::string());
    clip->alive_ = false;
    return clip;
}

// The symbol and the definition are kept as plain pointers and must outlive the clip. Mask and
// text are copied, so later changes to them stay with this clip and leave the shared definition
// alone.
Clip::Clip(Stage* stage, ElementKind kind, const Symbol* symbol, const ElementDef* def, std::string name)
    : stage_(stage),
      log_(stage ? stage->diagnostics() : nullptr),
      kind_(kind),
      symbol_(symbol),
      def_(def),
      name_(std::move(name)),
      revision_(nextRevision()) {
    if (def_) {
        mask_ = def_->mask;
        if (kind_ == ElementKind::Text) text_ = def_->text.text;
    }
}

Clip::~Clip() = default;

ClipRef Clip::ref() { return alive_ ? ClipRef(shared_from_this()) : absent(); }

// Every sibling named in whileShown must be visible and none of those in whileHidden. A name that
// matches no sibling counts as not shown: in whileShown it hides this clip, in whileHidden it has
// no effect. Without a parent there is nothing to obey.
bool Clip::siblingsAllowShowing() const {
    if (!def_ || (def_->whileShown.empty() && def_->whileHidden.empty())) return true;
    const Clip* up = parent().get();
    if (!up) return true;
    // The siblings' own visibility only: their rules are not followed, so no rule can loop.
    auto siblingShown = [up](const std::string& name) {
        const Clip* sibling = up->child(name).get();
        return sibling && sibling->alive_ && sibling->placement_.visible;
    };
    return std::all_of(def_->whileShown.begin(), def_->whileShown.end(), siblingShown) &&
           std::none_of(def_->whileHidden.begin(), def_->whileHidden.end(), siblingShown);
}

ClipRef Clip::parent() const {
    auto up = alive_ ? parent_.lock() : nullptr;
    return up ? ClipRef(up) : absent();
}

int Clip::totalFrames() const { return symbol_ ? symbol_->frameCount : 1; }

std::string Clip::currentLabel() const { return alive_ && symbol_ ? symbol_->labelAt(currentFrame_) : std::string(); }

// emplace keeps the first entry, so a label borne by several frames maps to the one met first.
std::map<std::string, int> Clip::labelMap() const {
    std::map<std::string, int> map;
    if (!alive_ || !symbol_) return map;
    for (const auto& [frame, label] : symbol_->labels) map.emplace(label, frame);
    return map;
}

std::optional<int> Clip::frameOfLabel(std::string_view label) const {
    if (!alive_ || !symbol_) return std::nullopt;
    return symbol_->frameOfLabel(std::string(label));
}

// A frame out of range is ignored rather than clamped, and the clip goes on as it was. Going to
// the frame already shown only stops the playhead: its action does not run again. playing_ is set
// before showFrame so that a play() made by the frame's action has the last word.
void Clip::gotoAndStop(int frame) {
    if (!alive_ || frame < 1 || frame > totalFrames()) return;
    playing_ = false;
    if (frame != currentFrame_) showFrame(frame, true);
}

void Clip::gotoAndStop(std::string_view label) {
    if (auto frame = frameOfLabel(label)) gotoAndStop(*frame);
    else if (alive_) diagnoseUnknownLabel("gotoAndStop", label);
}

// As in gotoAndStop, playing_ is set first, so that a frame action calling stop() on this clip
// leaves it stopped on that frame.
void Clip::gotoAndPlay(int frame) {
    if (!alive_ || frame < 1 || frame > totalFrames()) return;
    playing_ = true;
    if (frame != currentFrame_) showFrame(frame, true);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (auto frame = frameOfLabel(label)) gotoAndPlay(*frame);
    else if (alive_) diagnoseUnknownLabel("gotoAndPlay", label);
}

// For a clip named "door" of symbol "Gate" this gives "clip door of symbol Gate"; with neither
// name nor symbol it gives "a clip".
std::string Clip::describedForDiagnostics() const {
    return (name_.empty() ? "a clip" : "clip " + name_) + (symbol_ ? " of symbol " + symbol_->name : std::string());
}

void Clip::diagnoseUnknownLabel(std::string_view call, std::string_view label) const {
    auto log = log_.lock();
    if (!log) return;
    log->tell(std::string(call) + " to an unknown label \"" + std::string(label) + "\" on " +
              describedForDiagnostics());
}

void Clip::diagnoseLoopingActions(int frame) const {
    auto log = log_.lock();
    if (!log) return;
    const std::string label = symbol_ ? symbol_->labelAt(frame) : std::string();
    const std::string labelled = label.empty() ? std::string() : " (\"" + label + "\")";
    log->tell("the frame actions of " + describedForDiagnostics() + " run inside one another more than " +
              std::to_string(kMaxNestedFrameActions) + " deep, as go-tos that loop do: stopped at frame " +
              std::to_string(frame) + labelled);
}

void Clip::stop() {
    if (alive_) playing_ = false;
}

void Clip::play() {
    if (alive_) playing_ = true;
}

// Stops the clip and wraps around: with 5 frames, frame 5 leads to 1. On a single frame the target
// is the frame shown, so only the stop takes effect.
void Clip::nextFrame() {
    if (!alive_) return;
    gotoAndStop(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void Clip::prevFrame() {
    if (!alive_) return;
    gotoAndStop(currentFrame_ <= 1 ? totalFrames() : currentFrame_ - 1);
}

// A clip of one frame is left out, as wrapping from 1 to 1 would otherwise run its frame action
// again at every step.
void Clip::advancePlayhead() {
    if (!alive_ || !playing_ || totalFrames() <= 1) return;
    // A clip that reaches its last frame without being stopped goes on at frame 1.
    showFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, true);
}

// Replaces any action the frame had. An action set on the frame now showing has missed its
// showFrame, so it is queued with the stage instead of being run inside this call.
void Clip::setFrameAction(int frame, std::function<void()> action) {
    if (!alive_ || frame < 1 || frame > totalFrames()) return;
    frameActions_[frame] = std::move(action);
    if (frame == currentFrame_ && stage_) stage_->queueFrameAction(ref(), frame);
}

void Clip::clearFrameAction(int frame) {
    // This also cancels a queued run, because runAction looks the action up only when its turn
    // comes.
    if (alive_) frameActions_.erase(frame);
}

bool Clip::hasFrameAction(int frame) const { return alive_ && frameActions_.count(frame) != 0; }

// The count of frame changes catches a playhead that left and came back. Registered on frame 3 at
// count 7, then sent to 5 and back to 3, the clip is at count 9: showFrame has already run the
// action on the return, so the queued run is dropped.
void Clip::runPendingAction(int frame, std::uint64_t frameChangesAtRegistration) {
    if (!alive_ || currentFrame_ != frame || frameChanges_ != frameChangesAtRegistration) return;
    runAction(frame);
}

void Clip::runAction(int frame) {
    auto it = frameActions_.find(frame);
    if (it == frameActions_.end()) return;
    // Actions that go to each other's frames would run each other without end: the chain stops here,
    // the playhead where it is, and the log is told.
    if (actionsRunning_ >= kMaxNestedFrameActions) {
        diagnoseLoopingActions(frame);
        return;
    }
    // The action may replace itself or destroy this clip; run a copy and keep the clip alive meanwhile.
    auto keep = shared_from_this();
    auto action = it->second;
    // Lowers the count even when the action throws. It refers to a member of this clip, so it must
    // be declared after `keep`: locals go in reverse order, and the clip then outlives it.
    struct Running {
        int& count;
        ~Running() { --count; }
    } running{++actionsRunning_};
    action();
}

// The order matters: syncChildren reads the new currentFrame_, and the action comes last so that
// it finds the new frame's children in place. The parameter hides the method of the same name,
// hence `this->`.
void Clip::showFrame(int frame, bool runAction) {
    currentFrame_ = frame;
    ++frameChanges_;
    markChanged();
    syncChildren();
    if (runAction && alive_) this->runAction(frame);
}

// Makes the children of the starting frame without counting a frame change or running a frame
// action.
void Clip::buildInitialFrame() {
    if (alive_) syncChildren();
}

// Brings the children in line with the frame shown: elements whose span ended go (with everything
// attached to them), elements whose span began are made fresh, the others stay the same objects.
// Each step is one pass over the children, so a timeline of many elements builds in linear time.
void Clip::syncChildren() {
    if (!symbol_ || kind_ != ElementKind::Clip) return;
    const auto& elements = symbol_->elements;
    // present[i] says that element i already has its child, so the last loop makes only the
    // missing ones.
    std::vector<bool> present(elements.size(), false);

    auto keep = shared_from_this();
    std::vector<ClipPtr> leaving;
    for (const auto& child : children_) {
        const int index = child->elementIndex_;
        // A negative index marks a child that belongs to no timeline element; frame changes
        // neither move nor remove it.
        if (index < 0) continue;
        const auto& def = elements[static_cast<std::size_t>(index)];
        if (!def.onFrame(currentFrame_)) {
            leaving.push_back(child);
            continue;
        }
        present[static_cast<std::size_t>(index)] = true;
        // Once code has placed a child, the timeline stops moving it, though its span still
        // decides when it goes.
        if (def.animated() && !child->placedByCode_) child->setPlacement(def.placementAt(currentFrame_));
    }
    if (!leaving.empty()) {
        // `leaving` still owns these children, so erasing them here does not destroy them before
        // they are disposed of.
        std::erase_if(children_, [&](const ClipPtr& child) {
            return child->elementIndex_ >= 0 && !present[static_cast<std::size_t>(child->elementIndex_)];
        });
        for (const auto& child : leaving) {
            // With the parent link cut first, each dispose() marks only the child's own branch;
            // the single markChanged() below then covers this clip and those above it, however
            // many children leave.
            child->parent_.reset();
            child->dispose();
        }
        markChanged();
    }
    std::vector<ClipPtr> fresh;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A timeline child that code took out has no entry in `present`, so it is made anew at the
        // next frame change within its span. Without a stage nothing can be made.
        if (present[i] || !elements[i].onFrame(currentFrame_) || !stage_) continue;
        if (auto child = stage_->createElement(elements[i], static_cast<int>(i), currentFrame_))
            fresh.push_back(std::move(child));
    }
    insertTimelineChildren(std::move(fresh));
}

void Clip::insertTimelineChildren(std::vector<ClipPtr> fresh) {
    // Timeline children stack in the order of their elements; code-made ones stay where code put them.
    // Each new child goes before the first child of a higher element; the new ones come in rising
    // element order, so one merge places them all.
    if (fresh.empty()) return;
    // The link upwards is weak: parents own their children, and a strong link back would keep both
    // alive for good.
    for (const auto& child : fresh) child->parent_ = weak_from_this();
    std::vector<ClipPtr> merged;
    merged.reserve(children_.size() + fresh.size());
    std::size_t next = 0;
    for (auto& other : children_) {
        // With children of elements 0, -1 and 4 and new ones of 2 and 5, the result is 0, -1, 2,
        // 4, 5. A code-made child at -1 is never greater than a new index, so nothing is put in
        // just because of it.
        while (next < fresh.size() && other->elementIndex_ > fresh[next]->elementIndex_)
            merged.push_back(std::move(fresh[next++]));
        merged.push_back(std::move(other));
    }
    while (next < fresh.size()) merged.push_back(std::move(fresh[next++]));
    children_ = std::move(merged);
    markChanged();
}

void Clip::detachChild(const ClipPtr& child) {
    std::erase(children_, child);
    child->parent_.reset();
    markChanged();
}

// The clip and all its ancestors get the same new revision, since a picture of an ancestor
// includes this clip. Its descendants keep theirs.
void Clip::markChanged() {
    const std::uint64_t revision = nextRevision();
    revision_ = revision;
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) p->revision_ = revision;
}

// Shared by the timeline and the setters. It does not mark the clip as placed by code; the setters
// do that themselves. An equal placement keeps the revision, so nothing looks changed.
void Clip::setPlacement(const Placement& placement) {
    if (samePlacement(placement_, placement)) return;
    placement_ = placement;
    markChanged();
}

// alive_ falls before anything is cleared, so a nested call returns at once. The children are
// moved out first, so the loop walks a list that no call on this clip can alter.
void Clip::dispose() {
    if (!alive_) return;
    markChanged();  // it stops showing, wherever it still hangs
    alive_ = false;
    playing_ = false;
    frameActions_.clear();
    listeners_.clear();
    glow_.reset();
    attachments_.clear();
    const auto children = std::move(children_);
    children_.clear();
    for (const auto& child : children) child->dispose();
}

// Searches from the end, so of several children with one name the topmost is found.
ClipRef Clip::child(std::string_view name) const {
    if (!alive_) return absent();
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->name_ == name) return ClipRef(*it);
    return absent();
}

ClipRef Clip::childAt(int index) const {
    if (!alive_ || index < 0 || index >= numChildren()) return absent();
    return ClipRef(children_[static_cast<std::size_t>(index)]);
}

int Clip::numChildren() const { return alive_ ? static_cast<int>(children_.size()) : 0; }

int Clip::childIndex(const ClipRef& child) const {
    const Clip* target = child.get();
    if (!alive_ || !target) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == target) return static_cast<int>(i);
    return -1;
}

// The index is the place after the move: of A, B, C, D, moving A to 2 first leaves B, C, D and
// then gives B, C, A, D. An index too high or too low is clamped to the ends.
void Clip::setChildIndex(const ClipRef& child, int index) {
    const int from = childIndex(child);
    if (from < 0) return;
    const int to = std::clamp(index, 0, numChildren() - 1);
    auto moved = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + to, moved);
    if (from != to) markChanged();
}

void Clip::bringToFront(const ClipRef& child) { setChildIndex(child, numChildren() - 1); }

// A clip that is already a child here is detached first and then appended, so adding it again
// brings it to the top.
void Clip::addChild(const ClipPtr& child) {
    if (!alive_ || !child || !child->alive_ || child.get() == this) return;
    if (auto oldParent = child->parent_.lock()) oldParent->detachChild(child);
    child->parent_ = weak_from_this();
    children_.push_back(child);
    markChanged();
}

void Clip::removeChild(const ClipRef& child) {
    const int index = childIndex(child);
    if (index < 0) return;
    detachChild(children_[static_cast<std::size_t>(index)]);
}

void Clip::setX(double x) { setPosition(x, placement_.y); }

void Clip::setY(double y) { setPosition(placement_.x, y); }

// The mark is set even when the position is unchanged: setting a clip to where it already stands
// still takes it out of the timeline's hands.
void Clip::setPosition(double x, double y) {
    if (!alive_) return;
    Placement placed = placement_;
    placed.x = x;
    placed.y = y;
    setPlacement(placed);
    markPlacedByCode();
}

void Clip::setScale(double sx, double sy) {
    if (!alive_) return;
    Placement placed = placement_;
    placed.scaleX = sx;
    placed.scaleY = sy;
    setPlacement(placed);
    markPlacedByCode();
}

void Clip::setAlpha(double alpha) {
    if (!alive_) return;
    Placement placed = placement_;
    placed.alpha = std::clamp(alpha, 0.0, 1.0);
    setPlacement(placed);
    markPlacedByCode();
}

// Siblings whose rules name this clip read this flag directly. markChanged() also gives the parent
// a new revision, which covers their appearing or vanishing.
void Clip::setVisible(bool visible) {
    if (!alive_) return;
    Placement placed = placement_;
    placed.visible = visible;
    setPlacement(placed);
    markPlacedByCode();
}

// The pointer settings change nothing that is drawn, so they leave the revision alone.
void Clip::setPointerCursor(bool on) {
    if (alive_) pointerCursor_ = on;
}

void Clip::setPointerEnabled(bool on) {
    if (alive_) pointerEnabled_ = on;
}

void Clip::setChildrenPointerEnabled(bool on) {
    if (alive_) childrenPointerEnabled_ = on;
}

// A second listener with the same event and key is ignored and the first handler stays; to replace
// it, remove it first.
void Clip::addListener(ClipEvent event, HandlerKey key, ClipHandler handler) {
    if (!alive_ || hasListener(event, key)) return;
    listeners_.push_back({event, std::move(key), std::move(handler)});
    if (event == ClipEvent::EveryFrame && stage_) stage_->watchEveryFrame(ref());
}

void Clip::removeListener(ClipEvent event, const HandlerKey& key) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.event == event && l.key == key; });
}

bool Clip::hasListener(ClipEvent event, const HandlerKey& key) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event && l.key == key; });
}

bool Clip::hasListeners(ClipEvent event) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.event == event; });
}

void Clip::dispatch(const ClipEventInfo& info) {
    if (!alive_) return;
    auto keep = shared_from_this();
    // A handler may detach itself or others: call those attached when the event arrived and still attached.
    std::vector<HandlerKey> keys;
    // Keys are collected rather than iterators, which a handler adding or removing listeners would
    // invalidate. A listener added under a new key during the dispatch waits for the next event.
    for (const auto& l : listeners_)
        if (l.event == info.type) keys.push_back(l.key);
    for (const auto& key : keys) {
        if (!alive_) return;
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const Listener& l) { return l.event == info.type && l.key == key; });
        if (it == listeners_.end()) continue;
        // The copy keeps the handler whole while it runs, even if it removes its own listener.
        auto handler = it->handler;
        handler(info);
    }
}

Point Clip::pointerPosition() const {
    if (!alive_ || !stage_) return {};
    return stageToLocal(stage_->pointer());
}

Affine Clip::localTransform() const { return {placement_.scaleX, placement_.scaleY, placement_.x, placement_.y}; }

// Works from the clip outwards. For a clip at x 10 in a parent with scale 2 at x 100, local 0
// becomes 10 and then 2 * 10 + 100 = 120.
Affine Clip::stageTransform() const {
    Affine transform = localTransform();
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) transform = transform.then(p->localTransform());
    return transform;
}

Point Clip::localToStage(Point p) const { return alive_ ? stageTransform().apply(p) : p; }

// A scale of 0 anywhere up the chain leaves no inverse; the result is then the origin.
Point Clip::stageToLocal(Point p) const {
    if (!alive_) return p;
    auto inverse = stageTransform().inverse();
    return inverse ? inverse->apply(p) : Point{};
}

// For a clip this is the union of its visible children's boxes, found recursively. Each child's
// box is mapped into this clip's coordinates before it is cut by the child's mask, so a mask is
// given in the parent's coordinates.
Rect Clip::localBounds() const {
    if (!alive_) return {};
    switch (kind_) {
        case ElementKind::Shape:
            return def_ ? def_->shape.bounds() : Rect{};
        case ElementKind::Text:
            return def_ ? def_->text.box : Rect{};
        case ElementKind::Clip:
            break;
    }
    Rect box;
    for (const auto& child : children_) {
        if (!child->visible()) continue;
        Rect childBox = child->localTransform().apply(child->localBounds());
        if (child->mask_) childBox = childBox.intersection(*child->mask_);
        box = box.united(childBox);
    }
    return box;
}

// An empty box gives no value, so a clip with nothing to show cannot hit anything in
// hitTestObject.
std::optional<Rect> Clip::stageBounds() const {
    if (!alive_) return std::nullopt;
    const Rect local = localBounds();
    if (local.empty()) return std::nullopt;
    return stageTransform().apply(local);
}

// Compares the bounding boxes on the stage, not the outlines: two round shapes can hit at their
// boxes' corners without touching.
bool Clip::hitTestObject(const ClipRef& other) const {
    if (!alive_ || !other) return false;
    auto mine = stageBounds();
    auto theirs = other->stageBounds();
    return mine && theirs && mine->intersects(*theirs);
}

void Clip::setGlow(const Glow& glow) {
    if (!alive_ || glow_ == glow) return;
    glow_ = glow;
    markChanged();
}

void Clip::clearGlow() {
    if (!alive_ || !glow_) return;
    glow_.reset();
    markChanged();
}

// Text equal to the present one keeps the revision, so it can be set again every frame without
// causing a redraw.
void Clip::setText(std::string text) {
    if (!alive_ || kind_ != ElementKind::Text || text_ == text) return;
    text_ = std::move(text);
    markChanged();
}

// The definition still holds the original text; what setText put in place is only in text_.
const TextDef* Clip::textDef() const { return kind_ == ElementKind::Text && def_ ? &def_->text : nullptr; }

const ShapeDef* Clip::shapeDef() const { return kind_ == ElementKind::Shape && def_ ? &def_->shape : nullptr; }

// Does not mark the clip as placed by code, so syncChildren can go on moving an animated element
// from frame to frame.
void Clip::placeFromTimeline(const ElementDef& def, int parentFrame) { setPlacement(def.placementAt(parentFrame)); }

}  // namespace latchkey::platform
