// Tweens of a clip's position on the virtual clock.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace latchkey::platform {

namespace {
// The longest wait between two steps; a tween's last wait is cut to the time it has left.
constexpr TimeMs kStepMs = 1000 / EventLoop::kFramesPerSecond;
}

// Both curves run from 0 to 1, and a t outside that range is held at its ends. At t = 0.5 the
// default gives 1 - 0.5 * 0.5 = 0.75, SineIn about 0.29.
double easeValue(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::SineIn:
            return 1 - std::cos(t * std::numbers::pi / 2);
        case Ease::Default:
            break;
    }
    return 1 - (1 - t) * (1 - t);
}

// The queued steps hold a pointer to this object, so none of them may outlive it.
Tweener::~Tweener() {
    for (auto& [id, tween] : tweens_) loop_.cancel(tween.task);
}

Tweener::TweenId Tweener::to(const ClipRef& clip, TweenTarget target, TimeMs durationMs, Ease ease,
                             std::function<void()> onComplete) {
    if (!clip) return 0;
    // A coordinate belongs to the newest tween that moves it.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        auto& other = it->second;
        if (other.clip == clip) {
            if (target.x) other.target.x.reset();
            if (target.y) other.target.y.reset();
            // A tween that loses only y goes on with x; with nothing left to move it is dropped,
            // and its onComplete never runs.
            if (!other.target.x && !other.target.y) {
                loop_.cancel(other.task);
                it = tweens_.erase(it);
                continue;
            }
        }
        ++it;
    }
    const TweenId id = ++lastId_;
    Tween tween{clip, target, clip->x(), clip->y(), loop_.now(), std::max<TimeMs>(durationMs, 0), ease,
                std::move(onComplete), 0};
    tween.task = loop_.after(std::min(kStepMs, tween.duration), [this, id] { step(id); });
    tweens_.emplace(id, std::move(tween));
    return id;
}

void Tweener::step(TweenId id) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) return;
    Tween& tween = it->second;
    if (!tween.clip) {  // the clip went, and its tween with it
        tweens_.erase(it);
        return;
    }
    const TimeMs elapsed = loop_.now() - tween.start;
    const bool done = elapsed >= tween.duration;
    // At the end k is exactly 1, so a zero duration never reaches the division. From 100 to 200 on
    // the default curve, half the time gives x = 175.
    const double k = done ? 1.0 : easeValue(tween.ease, static_cast<double>(elapsed) / static_cast<double>(tween.duration));
    if (tween.target.x) tween.clip->setX(tween.fromX + (*tween.target.x - tween.fromX) * k);
    if (tween.target.y) tween.clip->setY(tween.fromY + (*tween.target.y - tween.fromY) * k);
    if (!done) {
        tween.task = loop_.after(std::min(kStepMs, tween.duration - elapsed), [this, id] { step(id); });
        return;
    }
    // The callback is moved out and the tween erased first, so the callback can start or cancel
    // tweens, and active(id) is already false when it runs.
    auto onComplete = std::move(tween.onComplete);
    tweens_.erase(it);
    if (onComplete) onComplete();
}

// The clip stays where the last step put it, and onComplete is not called.
void Tweener::cancel(TweenId id) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) return;
    loop_.cancel(it->second.task);
    tweens_.erase(it);
}

void Tweener::cancelAll(const ClipRef& clip) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->second.clip == clip) {
            loop_.cancel(it->second.task);
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace latchkey::platform
