// The stage: the 800 x 480 root of the display list. It makes clips from the art, runs the frame
// tick (pending frame actions, playheads, every-frame listeners) and turns pointer input into clip
// events by hit testing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/diagnostics.h"
#include "platform/symbol.h"

namespace latchkey::platform {

class Stage {
public:
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 480;

    explicit Stage(std::shared_ptr<const ArtLibrary> art);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const ArtLibrary& art() const { return *art_; }
    // The log that this stage's clips, and the game played on it, tell what they pass over.
    const std::shared_ptr<DiagnosticLog>& diagnostics() const { return diagnostics_; }
    double width() const { return kWidth; }
    double height() const { return kHeight; }

    // The stage's own node: parent of the main timeline and last stop of every bubbling event.
    ClipRef root() const { return root_; }
    const ClipPtr& rootPtr() const { return root_; }

    // A fresh instance of a symbol, stopped on frame 1 (playing if the art says it loops by itself),
    // not yet on the display list; null when the art has no such symbol.
    ClipPtr create(std::string_view symbol);
    // Makes the instance for one element of a symbol (used by the timeline).
    ClipPtr createElement(const ElementDef& def, int elementIndex, int parentFrame);

    // One frame tick: (1) actions registered on a shown frame since the last tick, (2) playheads,
    // (3) every-frame listeners. Drawing is the host's.
    void tick();

    // --- pointer input, in stage coordinates
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return pressed_; }
    // The clip that a press at `p` goes to: the deepest visible clip whose content lies under `p`
    // (inside every mask above it) and that takes pointer input; the stage's root when none does.
    ClipRef hitTest(Point p) const;
    // True while some clip listens for the frame tick. Presses and releases carry their own point; such
    // a listener is what reads the pointer in between (a dragged item following it).
    bool hasEveryFrameListeners() const;

    // --- the views the game may go to next, painted ahead by a renderer that keeps pictures
    // (paint_ahead_view.h): each a clip on the stage shown at another frame, with what the game will
    // set on its children (by instance name) on going there. Named anew by the game whenever what can
    // come next changes (a room entered); a view whose clip is gone is passed over.
    struct ChildAhead {
        std::string name;
        std::optional<bool> visible;  // shown or hidden; none: as it stands, or as the art has it
        std::string label;            // the frame it will show, by label; empty: as it stands, or its first
        bool operator==(const ChildAhead&) const = default;
    };
    // A clip elsewhere on the stage that going to the view shows or hides (an arrow of the page).
    struct ClipShownAhead {
        ClipRef clip;
        bool visible = true;
        bool operator==(const ClipShownAhead&) const = default;
    };
    struct ViewAhead {
        ClipRef clip;
        int frame = 1;
        std::vector<ChildAhead> children;
        std::vector<ClipShownAhead> others;
        bool toFront = false;  // the clip goes in front of its siblings (a close-up opened)
        bool operator==(const ViewAhead&) const = default;
    };
    void nameViewsAhead(std::vector<ViewAhead> views) { viewsAhead_ = std::move(views); }
    const std::vector<ViewAhead>& viewsAhead() const { return viewsAhead_; }

    // --- the texts the game will set next on its text fields (a counter's next value), made ahead
    // with the field's look and place, so that the frame that shows one does not make it
    struct NextText {
        ClipRef field;
        std::string text;
        bool operator==(const NextText&) const = default;
    };
    void nameNextTexts(std::vector<NextText> texts) { nextTexts_ = std::move(texts); }
    const std::vector<NextText>& nextTexts() const { return nextTexts_; }

    // --- bookkeeping the clips call
    void queueFrameAction(const ClipRef& clip, int frame);
    void watchEveryFrame(const ClipRef& clip);

private:
    void dispatchBubbling(ClipEvent type, const ClipRef& target, Point p);
    void runPendingActions();
    void advancePlayheads();
    void runEveryFrameListeners();

    std::shared_ptr<const ArtLibrary> art_;
    std::shared_ptr<DiagnosticLog> diagnostics_;  // before the root: every clip keeps a reference to it
    ClipPtr root_;
    Point pointer_;
    bool pressed_ = false;
    ClipRef pressTarget_;

    struct PendingAction {
        ClipRef clip;
        int frame;
        std::uint64_t frameChanges;
    };
    std::vector<PendingAction> pendingActions_;
    std::vector<ClipRef> everyFrameClips_;
    std::vector<ViewAhead> viewsAhead_;
    std::vector<NextText> nextTexts_;
};

}  // namespace latchkey::platform
