// The screen the player sees: the stage with the ad overlays above it. Pointer input goes to the
// topmost overlay that takes it (an interstitial or a video while it is shown), else to the stage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/stage.h"

namespace latchkey::platform {

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void paint(Canvas& canvas) const = 0;
    virtual bool takesPointer() const = 0;
    virtual void pointerDown(Point p) = 0;
    virtual void pointerUp(Point p) = 0;
};

// What the screen shows, summed up so that two frames showing the same picture compare equal: the
// display list's revision, and the fingerprint of what the overlays draw (they keep no revision).
struct ScreenPicture {
    std::uint64_t stageRevision = 0;
    std::string overlays;
    bool operator==(const ScreenPicture&) const = default;
};

class Screen {
public:
    explicit Screen(Stage& stage) : stage_(stage) {}
    void addOverlay(ScreenOverlay* overlay) { overlays_.push_back(overlay); }

    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    void paint(Canvas& canvas) const;
    // Paints the screen as it would show `view` (the stage's clip at the view's frame: see
    // paint_ahead_view.h), the overlays as they stand.
    void paintAhead(const Stage::ViewAhead& view, Canvas& canvas) const;
    ScreenPicture picture() const;
    Stage& stage() const { return stage_; }

private:
    ScreenOverlay* pointerOwner() const;

    Stage& stage_;
    std::vector<ScreenOverlay*> overlays_;
    ScreenOverlay* pressedOverlay_ = nullptr;
};

// Paints in a clip's place what it would show otherwise (a view painted ahead, say).
class ChildrenPainter {
public:
    virtual ~ChildrenPainter() = default;
    // Paints what `clip` would show, at `toStage` and `alpha`, and returns true; or false, to have
    // its children painted as they stand.
    virtual bool paintInstead(const Clip& clip, const Affine& toStage, double alpha, Canvas& canvas) const = 0;
    // Whether `clip` is to be painted as shown or hidden; none: as it stands.
    virtual std::optional<bool> visibleInstead(const Clip&) const { return std::nullopt; }
};

// Draws `clip` and what is under it, back to front; `instead`, when given, may paint in place of a
// clip's children.
void paintClip(const Clip& clip, const Affine& parentToStage, double parentAlpha, Canvas& canvas,
               const ChildrenPainter* instead = nullptr);
// Draws `clip` as paintClip does, as though it were shown whatever its own visibility (a view painted
// ahead shows what the game will show there).
void paintClipShown(const Clip& clip, const Affine& parentToStage, double parentAlpha, Canvas& canvas,
                    const ChildrenPainter* instead = nullptr);

// Draws the display list under the stage's root, back to front.
void paintStage(const Stage& stage, Canvas& canvas);

}  // namespace latchkey::platform
