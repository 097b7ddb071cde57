// Tweens that move a clip's x and y (or y alone) to target values over a duration, with a sine
// ease-in curve or the default curve, and call back at the end. A tween whose clip is destroyed ends
// with it and calls nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/clip.h"
#include "platform/event_loop.h"

namespace latchkey::platform {

enum class Ease {
    Default,  // quadratic ease-out: quick start, gentle landing
    SineIn,   // 1 - cos(t * pi / 2): gentle start, quick end
};

double easeValue(Ease ease, double t);

struct TweenTarget {
    std::optional<double> x;
    std::optional<double> y;
};

class Tweener {
public:
    using TweenId = std::uint64_t;
    explicit Tweener(EventLoop& loop) : loop_(loop) {}
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Starts moving `clip` now. The position is updated at every frame interval and lands exactly on
    // the target after `durationMs`, when `onComplete` runs. A new tween of the same clip takes over
    // the coordinates it moves from any tween already running on them.
    TweenId to(const ClipRef& clip, TweenTarget target, TimeMs durationMs, Ease ease,
               std::function<void()> onComplete = {});
    void cancel(TweenId id);
    void cancelAll(const ClipRef& clip);
    bool active(TweenId id) const { return tweens_.count(id) != 0; }
    std::size_t activeCount() const { return tweens_.size(); }

private:
    struct Tween {
        ClipRef clip;
        TweenTarget target;
        double fromX = 0, fromY = 0;
        TimeMs start = 0, duration = 0;
        Ease ease = Ease::Default;
        std::function<void()> onComplete;
        EventLoop::TaskId task = 0;
    };
    void step(TweenId id);

    EventLoop& loop_;
    std::map<TweenId, Tween> tweens_;
    TweenId lastId_ = 0;
};

}  // namespace latchkey::platform
