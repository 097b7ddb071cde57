// Timeline clips: the display objects every screen, room and puzzle is made of.
//
// A clip is an instance of a symbol from the art. It has frames numbered from 1, labels, a playhead,
// children on spans of its frames, a placement, pointer settings, listeners and the data that game
// code attaches to editor-made clips (of types the game defines). Shapes and text fields are clips of their own
// kind (no frames of their own), so that they stack, hide and are found by name like any child.
//
// Game code holds clips only through ClipRef: a reference that reads as absent once its clip has been
// destroyed (its frame span ended, its parent went), on which every operation then does nothing.
// A reference made on a stage (from one of its clips, or a child lookup that found nothing) tells a
// call on it while absent to that stage's diagnostic log; one never set belongs to no stage.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/symbol.h"

namespace latchkey::platform {

class Clip;
class DiagnosticLog;
class Stage;
using ClipPtr = std::shared_ptr<Clip>;

// What `->` on a reference reaches for one call: the clip, or an inert stand-in made for that call,
// on which every operation does nothing and every query answers as for an empty, invisible clip.
class ClipAccess {
public:
    ~ClipAccess();
    ClipAccess(const ClipAccess&) = delete;
    ClipAccess& operator=(const ClipAccess&) = delete;
    Clip* operator->() const { return clip_; }

private:
    friend class ClipRef;
    explicit ClipAccess(Clip* clip) : clip_(clip) {}
    explicit ClipAccess(std::unique_ptr<Clip> standIn);
    std::unique_ptr<Clip> standIn_;
    Clip* clip_;
};

class ClipRef {
public:
    ClipRef() = default;
    ClipRef(const ClipPtr& clip);  // NOLINT(google-explicit-constructor): a clip converts to its reference

    // True while the clip lives (it has not been destroyed by its timeline or its parent).
    bool exists() const;
    explicit operator bool() const { return exists(); }

    // The clip, or an inert stand-in for this one call; a call that gets the stand-in is told to the
    // diagnostic log of the reference's stage.
    ClipAccess operator->() const;

    // The clip itself, or null when absent.
    Clip* get() const;
    ClipPtr lock() const;

    // Two references are equal when they name the same living clip, or are both absent.
    bool operator==(const ClipRef& other) const { return get() == other.get(); }

private:
    friend class Clip;
    explicit ClipRef(std::weak_ptr<DiagnosticLog> log) : log_(std::move(log)) {}

    std::weak_ptr<Clip> clip_;
    std::weak_ptr<DiagnosticLog> log_;  // the log of the stage it was made on
};

enum class ClipEvent { Click, PointerDown, PointerUp, EveryFrame };

// What a listener is told: the clip the pointer hit (the deepest one), the clip the listener is on,
// and where the pointer was on the stage.
struct ClipEventInfo {
    ClipEvent type = ClipEvent::Click;
    ClipRef target;
    ClipRef currentTarget;
    Point stagePoint;
};

using ClipHandler = std::function<void(const ClipEventInfo&)>;

// The identity of a listener: who attached it and under which name. Attaching a handler whose key is
// already attached for that event changes nothing; detaching removes exactly that one.
struct HandlerKey {
    const void* owner = nullptr;
    std::string name;
    bool operator==(const HandlerKey&) const = default;
};

struct Glow {
    Color color{255, 255, 0, 255};
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool operator==(const Glow&) const = default;
};

// How deep one clip's frame actions may run inside each other (an action going to a frame whose own
// action goes on to another). Past it the chain is a loop of go-tos, which would overflow the stack: the
// action is not run and the diagnostic log is told. Far above any chain of the levels' scripts.
inline constexpr int kMaxNestedFrameActions = 32;

class Clip : public std::enable_shared_from_this<Clip> {
public:
    // Use Stage::create or the timeline; a clip needs its stage.
    Clip(Stage* stage, ElementKind kind, const Symbol* symbol, const ElementDef* def, std::string name);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // --- identity
    bool alive() const { return alive_; }
    const std::string& name() const { return name_; }
    ElementKind kind() const { return kind_; }
    const Symbol* symbol() const { return symbol_; }
    // Who this clip is in a diagnostic: "clip NAME of symbol S", "a clip of symbol S".
    std::string describedForDiagnostics() const;
    ClipRef ref();
    ClipRef parent() const;
    Stage* stage() const { return alive_ ? stage_ : nullptr; }

    // --- timeline
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    std::string currentLabel() const;
    // Label name to frame number.
    std::map<std::string, int> labelMap() const;
    std::optional<int> frameOfLabel(std::string_view label) const;
    bool playing() const { return playing_; }

    // Going to another frame runs that frame's action before returning; going to the frame shown
    // runs nothing. An unknown label or a frame out of range changes nothing (an unknown label is
    // told to the diagnostic log).
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void stop();
    void play();
    void nextFrame();  // one frame on (wrapping to 1), stopped, running that frame's action
    void prevFrame();

    // Registering again at a frame replaces the earlier action. Registering on the frame shown makes
    // the action run once at the next frame tick, unless the clip has left that frame by then.
    void setFrameAction(int frame, std::function<void()> action);
    void clearFrameAction(int frame);
    bool hasFrameAction(int frame) const;

    // --- children
    ClipRef child(std::string_view name) const;  // the topmost child of that name
    ClipRef childAt(int index) const;
    int numChildren() const;
    int childIndex(const ClipRef& child) const;  // -1 when not a child
    void setChildIndex(const ClipRef& child, int index);
    void bringToFront(const ClipRef& child);
    // Code-made children (not from the timeline) stay until removed or until this clip goes.
    void addChild(const ClipPtr& child);
    void removeChild(const ClipRef& child);
    const std::vector<ClipPtr>& children() const { return children_; }

    // --- placement, in the parent's coordinates
    double x() const { return placement_.x; }
    double y() const { return placement_.y; }
    double scaleX() const { return placement_.scaleX; }
    double scaleY() const { return placement_.scaleY; }
    double alpha() const { return placement_.alpha; }
    // Its own visibility, and, for an element the art shows only with some of its siblings (see
    // ElementDef::whileShown), whether those are as the art asks.
    bool visible() const { return alive_ && placement_.visible && siblingsAllowShowing(); }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    void setScale(double sx, double sy);
    void setAlpha(double alpha);
    void setVisible(bool visible);
    const std::optional<Rect>& mask() const { return mask_; }

    // --- pointer
    void setPointerCursor(bool on);
    bool pointerCursor() const { return alive_ && pointerCursor_; }
    void setPointerEnabled(bool on);
    bool pointerEnabled() const { return alive_ && pointerEnabled_; }
    void setChildrenPointerEnabled(bool on);
    bool childrenPointerEnabled() const { return alive_ && childrenPointerEnabled_; }

    void addListener(ClipEvent event, HandlerKey key, ClipHandler handler);
    void removeListener(ClipEvent event, const HandlerKey& key);
    bool hasListener(ClipEvent event, const HandlerKey& key) const;
    bool hasListeners(ClipEvent event) const;
    // Calls this clip's listeners for the event (the stage does the bubbling).
    void dispatch(const ClipEventInfo& info);

    // The stage pointer in this clip's coordinates.
    Point pointerPosition() const;

    // --- geometry
    Affine localTransform() const;
    Affine stageTransform() const;  // this clip's coordinates to the stage's
    Point localToStage(Point p) const;
    Point stageToLocal(Point p) const;
    // The box of what the clip shows (its own visibility aside), in its own coordinates; empty when
    // it shows nothing.
    Rect localBounds() const;
    std::optional<Rect> stageBounds() const;
    // Bounding-box intersection of two clips in stage coordinates.
    bool hitTestObject(const ClipRef& other) const;

    // --- glow highlight
    void setGlow(const Glow& glow);
    void clearGlow();
    const std::optional<Glow>& glow() const { return glow_; }

    // --- text fields and shapes
    bool isTextField() const { return kind_ == ElementKind::Text; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextDef* textDef() const;
    const ShapeDef* shapeDef() const;

    // --- data attached by the code that drives the clip: one value of each type T, made with T's
    // defaults on first use, gone with the clip. A clip no longer alive (or a stand-in) hands out a
    // fresh scratch value of its own, so writes to it go nowhere and what it held stays untouched.
    template <typename T>
    T& attached() {
        auto& values = alive_ ? attachments_ : scratch_;
        for (auto& [type, value] : values) {
            if (*type != typeid(T)) continue;
            T& held = *static_cast<T*>(value.get());
            if (!alive_) held = T{};
            return held;
        }
        auto value = std::make_shared<T>();
        T& held = *value;
        values.emplace_back(&typeid(T), std::move(value));
        return held;
    }

    // --- for the stage and the art
    const ElementDef* elementDef() const { return def_; }
    int elementIndex() const { return elementIndex_; }
    std::uint64_t frameChanges() const { return frameChanges_; }
    // Changes whenever anything this clip or a clip below it shows changes (frame, children, placement,
    // glow, text). Values come from one counter for the whole program, so a revision seen once names
    // one picture of one clip: a cache of what a clip showed is good while its revision is the same.
    std::uint64_t revision() const { return revision_; }
    // Builds the children of the frame shown, for a clip the stage has just made.
    void buildInitialFrame();
    void setPlaying(bool playing) { if (alive_) playing_ = playing; }
    // Advances a playing clip by one frame, as a frame tick does.
    void advancePlayhead();
    void runPendingAction(int frame, std::uint64_t frameChangesAtRegistration);
    // Destroys this clip and everything below it: it reads as gone from now on.
    void dispose();
    // A reference that reads as absent, made on this clip's stage (its calls are told to its log).
    ClipRef absent() const { return ClipRef(log_); }
    // A stand-in for one call on an absent reference: never alive.
    static std::unique_ptr<Clip> inert();

private:
    friend class Stage;
    friend class ClipRef;
    void showFrame(int frame, bool runAction);
    void syncChildren();
    void placeFromTimeline(const ElementDef& def, int parentFrame);
    void insertTimelineChildren(std::vector<ClipPtr> fresh);
    void detachChild(const ClipPtr& child);
    void runAction(int frame);
    void diagnoseUnknownLabel(std::string_view call, std::string_view label) const;
    void diagnoseLoopingActions(int frame) const;
    void markPlacedByCode() { placedByCode_ = true; }
    // A new revision for this clip and every clip above it: what they show has changed.
    void markChanged();
    void setPlacement(const Placement& placement);

    Stage* stage_;
    std::weak_ptr<DiagnosticLog> log_;  // the stage's, kept for references made after the clip has gone
    ElementKind kind_;
    const Symbol* symbol_;
    bool siblingsAllowShowing() const;

    const ElementDef* def_;
    int elementIndex_ = -1;  // which element of the parent's symbol made this clip; -1 when made by code
    std::string name_;
    bool alive_ = true;

    std::weak_ptr<Clip> parent_;
    std::vector<ClipPtr> children_;

    int currentFrame_ = 1;
    bool playing_ = false;
    std::uint64_t frameChanges_ = 0;
    std::uint64_t revision_ = 0;
    std::map<int, std::function<void()>> frameActions_;
    int actionsRunning_ = 0;  // this clip's frame actions running now, one inside another (kMaxNestedFrameActions)

    Placement placement_;
    bool placedByCode_ = false;  // once code places a timeline child, its keyframes no longer do
    std::optional<Rect> mask_;

    bool pointerCursor_ = false;
    bool pointerEnabled_ = true;
    bool childrenPointerEnabled_ = true;
    struct Listener {
        ClipEvent event;
        HandlerKey key;
        ClipHandler handler;
    };
    std::vector<Listener> listeners_;

    std::optional<Glow> glow_;
    std::string text_;
    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> attachments_;
    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> scratch_;  // once no longer alive
};

}  // namespace latchkey::platform
