// A short shake and a soft sound for a miss (see miss_feedback.h).
#include "engine/miss_feedback.h"

#include <array>

#include "engine/level.h"
#include "engine/level_context.h"

namespace latchkey::engine {

namespace {

constexpr platform::TimeMs kShakeStepMs = 40;
// Side to side, smaller each time, ending where the clip stood.
constexpr std::array<double, 7> kShakeOffsets{6, -6, 4, -4, 2, -2, 0};

// Moves the clip to its next offset, unless something else has moved it meanwhile (the panel
// rearranged or scrolled): then the shake stops and leaves it where it was put.
void shakeStep(const LevelContext& level, const platform::ClipRef& clip, double homeX, std::size_t step) {
    if (step >= kShakeOffsets.size()) return;
    const double expected = homeX + (step == 0 ? 0 : kShakeOffsets[step - 1]);
    if (clip->x() != expected) return;
    clip->setX(homeX + kShakeOffsets[step]);
    level.delay(kShakeStepMs, clip, [clip, homeX, step](Level& l) { shakeStep(l, clip, homeX, step + 1); });
}

}  // namespace

void signalMiss(const LevelContext& level, const std::vector<platform::ClipRef>& clips) {
    level.services().sound.play(kMissSound);
    for (const platform::ClipRef& clip : clips) {
        if (!clip) continue;
        const double homeX = clip->x();
        level.delay(kShakeStepMs, clip, [clip, homeX](Level& l) { shakeStep(l, clip, homeX, 0); });
    }
}

}  // namespace latchkey::engine
