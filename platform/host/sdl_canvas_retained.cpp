// Painting the screen only when, and only where, it changed (see sdl_canvas.h).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/host/sdl_canvas.h"

namespace latchkey::platform {

namespace {

// Damage in more pieces than this is painted as one rectangle round them all.
constexpr std::size_t kMostDamagedRects = 8;
// Pieces beyond this many are not merged pair by pair but painted as one rectangle round them all.
constexpr std::size_t kMostMergedRects = 4 * kMostDamagedRects;
constexpr double kFar = 1 << 20;

bool touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Makes one of two rectangles that touch or overlap the one round both: false when no two do.
bool mergeATouchingPair(std::vector<SDL_Rect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (!touch(rects[i], rects[j])) continue;
            rects[i] = around(rects[i], rects[j]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            return true;
        }
    return false;
}

std::size_t areaOf(const std::vector<SDL_Rect>& rects) {
    std::size_t area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
    return area;
}

}  // namespace

SDL_Rect SdlCanvas::outputReach(const Rect& stageBox) const {
    // Two pixels more on every side: rounding to whole pixels, and strokes kept a pixel wide however
    // far they are scaled down, can reach past the exact box.
    constexpr double kMargin = 2;
    const Rect box = toOutput(stageBox);
    const double left = std::floor(box.x) - kMargin, top = std::floor(box.y) - kMargin;
    const double right = std::ceil(box.right()) + kMargin, bottom = std::ceil(box.bottom()) + kMargin;
    if (!(right > left) || !(bottom > top)) return {0, 0, 0, 0};  // nothing, or not a number
    // Cut to a range an int holds: a shape far off screen reaches nothing on it.
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return {whole(left), whole(top), whole(right) - whole(left), whole(bottom) - whole(top)};
}

bool SdlCanvas::outsideDamage(const Rect& stageReach) const {
    if (!damage_) return false;
    const SDL_Rect reach = outputReach(stageReach);
    return !SDL_HasIntersection(&reach, &*damage_);
}

std::optional<std::vector<SDL_Rect>> SdlCanvas::damagedRects(const FingerprintCanvas& shown,
                                                             const FingerprintCanvas& drawn, int outputW, int outputH,
                                                             std::size_t below) const {
    const SDL_Rect output{0, 0, outputW, outputH};
    std::vector<SDL_Rect> rects;
    bool tooMuch = false;
    SDL_Rect all{0, 0, 0, 0};
    // The rectangles painted again cover each piece, and past kMostMergedRects pieces one rectangle
    // round them all: either covering `below` settles it.
    auto enough = [&](const Rect& reach) {
        SDL_Rect r = outputReach(reach);
        if (!SDL_IntersectRect(&r, &output, &r)) return false;
        all = rects.empty() ? r : around(all, r);
        rects.push_back(r);
        const SDL_Rect& least = rects.size() > kMostMergedRects ? all : r;
        tooMuch = static_cast<std::size_t>(least.w) * static_cast<std::size_t>(least.h) >= below;
        return tooMuch;
    };
    differingReach(shown, drawn, enough);
    if (tooMuch) return std::nullopt;
    // A text is painted whole or not at all: SDL blends a blit cut short by a clip rectangle with other
    // roundings at some pixels than the whole one. Overlapping or touching pieces become one, so that
    // no pixel is painted twice.
    std::vector<SDL_Rect> texts;
    for (const auto& call : drawn.calls())
        if (call.text && call.reach) texts.push_back(outputReach(*call.reach));
    // Many pieces (a room left for another) end as one rectangle round them all: made at once, since
    // merging them pair by pair costs more than painting (it grows with the cube of their number).
    if (rects.size() > kMostMergedRects) {
        for (std::size_t i = 1; i < rects.size(); ++i) rects[0] = around(rects[0], rects[i]);
        rects.resize(1);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (SDL_Rect& r : rects) {
            for (const SDL_Rect& text : texts) {
                if (!SDL_HasIntersection(&r, &text)) continue;
                const SDL_Rect grown = around(r, text);
                if (SDL_RectEquals(&grown, &r)) continue;
                r = grown;
                changed = true;
            }
        }
        if (!changed) changed = mergeATouchingPair(rects);
    }
    for (SDL_Rect& r : rects) SDL_IntersectRect(&r, &output, &r);
    if (rects.size() > kMostDamagedRects) {
        for (std::size_t i = 1; i < rects.size(); ++i) rects[0] = around(rects[0], rects[i]);
        rects.resize(1);
    }
    return rects;
}

std::vector<SDL_Rect> SdlCanvas::comeBackToKeptView(const FingerprintCanvas& drawn, int outputW, int outputH,
                                                    std::vector<SDL_Rect> parts) {
    // A change over this share of the output is taken for another view: the one left is kept.
    constexpr std::size_t kViewChangeShare = 4;
    const std::size_t whole = static_cast<std::size_t>(outputW) * static_cast<std::size_t>(outputH);
    std::size_t damage = areaOf(parts);
    if (damage * kViewChangeShare <= whole) return parts;
    // The kept view, or view painted ahead, that differs least from the new picture, if it differs
    // less than the one shown.
    std::optional<std::size_t> best, bestAhead;
    auto tryView = [&](const KeptView& view) {
        std::optional<std::vector<SDL_Rect>> fromKept = damagedRects(*view.calls, drawn, outputW, outputH, damage);
        const std::size_t area = fromKept ? areaOf(*fromKept) : damage;
        if (area >= damage) return false;
        damage = area;
        parts = std::move(*fromKept);
        return true;
    };
    // Of the views painted ahead only those whose clip now shows the frame they were named at (the
    // view the game went to, of the dozen it named; none on coming back to a room): looked at first,
    // as one is mostly the very picture, and a kept view then stops being compared at its first
    // difference.
    for (std::size_t i = 0; i < aheadViews_.size(); ++i) {
        const Clip* clip = aheadViews_[i].view.clip.get();
        if (clip && clip->currentFrame() == aheadViews_[i].view.frame && tryView(aheadViews_[i].kept)) bestAhead = i;
    }
    for (std::size_t i = 0; i < keptViews_.size(); ++i)
        if (tryView(keptViews_[i])) best = i;
    if (best) bestAhead.reset();  // a kept view differs less still
    // Where the picture copied back differs from the one on screen (the output shows what its calls
    // drew, and the copy what the view's drew): with the parts painted again, all the paint changes.
    // Past half the output it is taken for the whole (sending that is not much dearer).
    const FingerprintCanvas* backCalls = bestAhead ? aheadViews_[*bestAhead].kept.calls.get()
                                         : best  ? keptViews_[*best].calls.get()
                                                 : nullptr;
    std::optional<std::vector<SDL_Rect>> uncovered;
    if (backCalls) uncovered = damagedRects(*lastCalls_, *backCalls, outputW, outputH, whole / 2);
    // Taken out first: it is the one shown from now on, and kept again when it is left.
    std::optional<KeptView> back;
    if (bestAhead) {
        back = std::move(aheadViews_[*bestAhead].kept);
        aheadViews_.erase(aheadViews_.begin() + static_cast<std::ptrdiff_t>(*bestAhead));
        ++aheadViewsShown_;
    } else if (best) {
        back = std::move(keptViews_[*best]);
        keptViews_.erase(keptViews_.begin() + static_cast<std::ptrdiff_t>(*best));
    }
    keepShownView(outputW, outputH);
    if (!back) return parts;
    // Its picture copied whole and unblended: the output shows what its calls drew.
    beginFrame();
    SDL_RenderCopy(renderer_, back->picture, nullptr, nullptr);
    changedWhole_ = !uncovered;
    if (uncovered) copiedChanges_ = std::move(*uncovered);
    ++keptViewsShown_;
    if (spareView_) SDL_DestroyTexture(spareView_);
    spareView_ = back->picture;  // for the next view kept
    return parts;
}

bool SdlCanvas::readOutput(SDL_Texture*& into, int outputW, int outputH) {
    if (!into) into = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, outputW, outputH);
    if (!into) return false;
    // Read straight into the texture's own pixels: one copy of the output.
    void* pixels = nullptr;
    int pitch = 0;
    beginFrame();  // the whole output, whatever clip was left
    if (SDL_LockTexture(into, nullptr, &pixels, &pitch) != 0) return false;
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(into);
    SDL_SetTextureBlendMode(into, SDL_BLENDMODE_NONE);
    return read;
}

void SdlCanvas::readBackShownView() {
    if (!retains_ || !keepsOutput_ || !lastPicture_ || !lastCalls_ || shownView_ || !keptOutput_) return;
    SDL_Texture* picture = std::exchange(spareView_, nullptr);
    if (!readOutput(picture, keptOutput_->outputW, keptOutput_->outputH)) {
        if (picture) SDL_DestroyTexture(picture);
        return;
    }
    shownView_ = KeptView{std::make_unique<FingerprintCanvas>(*lastCalls_), picture, 0};
}

void SdlCanvas::keepShownView(int outputW, int outputH) {
    if (keptViews_.size() >= kKeptViewCapacity) {
        const auto oldest = std::min_element(keptViews_.begin(), keptViews_.end(),
                                             [](const KeptView& a, const KeptView& b) { return a.lastUse < b.lastUse; });
        if (!spareView_) spareView_ = oldest->picture;
        else SDL_DestroyTexture(oldest->picture);
        keptViews_.erase(oldest);
    }
    // Read back between frames already (its calls may be older than the last frame's: where they
    // differ is painted again when the view comes back).
    if (shownView_) {
        shownView_->lastUse = ++viewUses_;
        keptViews_.push_back(std::move(*shownView_));
        shownView_.reset();
        lastCalls_.reset();
        return;
    }
    SDL_Texture* picture = std::exchange(spareView_, nullptr);
    if (!readOutput(picture, outputW, outputH)) {
        if (picture) SDL_DestroyTexture(picture);
        return;
    }
    keptViews_.push_back({std::move(lastCalls_), picture, ++viewUses_});
}

void SdlCanvas::dropKeptViews() {
    for (KeptView& view : keptViews_) SDL_DestroyTexture(view.picture);
    keptViews_.clear();
    for (AheadView& view : aheadViews_) SDL_DestroyTexture(view.kept.picture);
    aheadViews_.clear();
    if (shownView_) SDL_DestroyTexture(shownView_->picture);
    shownView_.reset();
    if (spareView_) SDL_DestroyTexture(std::exchange(spareView_, nullptr));
}

bool SdlCanvas::paintScreen(const Screen& screen, Color background) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    ShownPicture now{screen.picture(), scaleX_, scaleY_, w, h, background};
    const bool sameOutput = lastPicture_ && lastPicture_->scaleX == scaleX_ && lastPicture_->scaleY == scaleY_ &&
                            lastPicture_->outputW == w && lastPicture_->outputH == h &&
                            lastPicture_->background == background;
    if (retains_ && sameOutput && lastPicture_->picture == now.picture) return false;

    auto drawn = std::make_unique<FingerprintCanvas>();
    screen.paint(*drawn);
    // Only part of the output is painted again when the rest still shows the last picture, and when
    // the stage is not stretched (stretched text would be sampled differently when cut).
    const bool partly = retains_ && keepsOutput_ && sameOutput && lastCalls_ && scaleX_ == scaleY_;
    // Kept views are of one output: another size or scale has none.
    const KeptOutput output{scaleX_, scaleY_, w, h, background};
    if (keptOutput_ != output) {
        dropKeptViews();
        blends_.clear();
    }
    keptOutput_ = output;
    std::vector<SDL_Rect> parts{{0, 0, w, h}};
    changedWhole_ = !partly;
    copiedChanges_.clear();
    if (partly) parts = comeBackToKeptView(*drawn, w, h, *damagedRects(*lastCalls_, *drawn, w, h));
    else if (shownView_) {
        // Painted whole: the picture read back before is no longer the one shown.
        if (spareView_) SDL_DestroyTexture(spareView_);
        spareView_ = shownView_->picture;
        shownView_.reset();
    }
    // A part this large is worth going over twice to leave out what is painted over (a room's walls
    // cover the page behind it): the draw calls are cheap to walk against the pixels they save.
    constexpr std::size_t kHiddenPartsShare = 8;
    const std::size_t whole = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (const SDL_Rect& part : parts)
        paintPart([&](Canvas& canvas) { screen.paint(canvas); }, part, background,
                  retains_ && areaOf({part}) * kHiddenPartsShare >= whole);
    damage_.reset();
    beginFrame();
    changed_ = changedWhole_ ? std::vector<SDL_Rect>{{0, 0, w, h}} : parts;
    if (!changedWhole_ && !copiedChanges_.empty()) {
        // Sent to the window once each: what was painted again lies mostly in where the copy differs.
        changed_.insert(changed_.end(), copiedChanges_.begin(), copiedChanges_.end());
        while (mergeATouchingPair(changed_)) {
        }
    }
    lastPicture_ = std::move(now);
    lastCalls_ = std::move(drawn);
    return true;
}

void SdlCanvas::paintPart(const std::function<void(Canvas&)>& paint, const SDL_Rect& part, Color background,
                          bool hide) {
    hidden_.clear();
    if (hide) {
        beginFrame();
        damage_ = part;
        applyClip();
        findingCovers_ = true;
        calls_ = 0;
        found_.clear();
        noteBackground(part, background);
        paint(*this);
        findingCovers_ = false;
    }
    beginFrame();
    damage_ = part;
    applyClip();
    hiding_ = hide;
    calls_ = 0;  // the background is call 0: every cover comes after it
    setBlending(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    const std::vector<SDL_Rect> wholePart{part};
    if (!hidden_.hidden(part, calls_)) {
        const std::vector<SDL_Rect>& shown = shownOf(wholePart);
        SDL_RenderFillRects(renderer_, shown.data(), static_cast<int>(shown.size()));
    }
    paint(*this);
    hiding_ = false;
    finishFrame();
}

bool SdlCanvas::prepareAhead(const Screen& screen, double budgetMs) {
    if (!retains_) return false;
    // A copy of the output, about 0.1-0.2 ms: not in a slice too short for it.
    constexpr double kReadBackMs = 1;
    if (budgetMs >= kReadBackMs) readBackShownView();
    const std::uint64_t revision = screen.stage().rootPtr()->revision();
    if (aheadRevision_ != revision) {
        aheadRevision_ = revision;
        auto& shapes = toMake_.shapes;
        shapes.erase(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(nextShapeToMake_));
        nextShapeToMake_ = 0;
        // The texts are looked at anew each time: the game sets them as it goes.
        toMake_.texts.clear();
        nextTextToMake_ = 0;
        paintAhead_.collect(screen.stage(), toMake_);
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double, std::milli>(budgetMs));
    // The clock is read every few pieces: most take microseconds.
    constexpr std::size_t kPiecesBetweenClockReads = 8;
    std::size_t made = 0;
    auto timeIsUp = [&] { return ++made % kPiecesBetweenClockReads == 0 && Clock::now() >= until; };
    // Texts first: those the game has just set (the panel's) are the likeliest to show next.
    while (nextTextToMake_ < toMake_.texts.size()) {
        const TextAhead& next = toMake_.texts[nextTextToMake_++];
        makeText(*next.def, next.text, toOutput(next.toStage));
        if (timeIsUp()) return true;
    }
    while (nextShapeToMake_ < toMake_.shapes.size()) {
        const ShapeAhead& next = toMake_.shapes[nextShapeToMake_++];
        keptShape(*next.shape, toOutput(next.toStage));
        if (timeIsUp()) return true;
    }
    toMake_.shapes.clear();
    nextShapeToMake_ = 0;
    return paintAViewAhead(screen, budgetMs, until);
}

bool SdlCanvas::paintAViewAhead(const Screen& screen, double budgetMs, std::chrono::steady_clock::time_point until) {
    using Clock = std::chrono::steady_clock;
    // Painted on the output itself, which must hold the picture shown to put it back: the output
    // of the kept views, as last painted.
    if (!keepsOutput_ || !lastPicture_ || !lastCalls_ || !keptOutput_) return false;
    const ShownPicture& shown = *lastPicture_;
    const KeptOutput output{shown.scaleX, shown.scaleY, shown.outputW, shown.outputH, shown.background};
    if (output != *keptOutput_ || shown.scaleX != scaleX_ || shown.scaleY != scaleY_) return false;
    // Views no longer named give their slots to those that are.
    const std::vector<Stage::ViewAhead>& named = screen.stage().viewsAhead();
    std::erase_if(aheadViews_, [&](AheadView& painted) {
        if (painted.view.clip && std::find(named.begin(), named.end(), painted.view) != named.end()) return false;
        SDL_DestroyTexture(painted.kept.picture);
        return true;
    });
    for (const Stage::ViewAhead& view : named) {
        if (!view.clip || std::any_of(aheadViews_.begin(), aheadViews_.end(),
                                      [&](const AheadView& painted) { return painted.view == view; }))
            continue;
        if (aheadViews_.size() >= kAheadViewCapacity) return false;
        // A view takes about as long as the last one did: not begun in a budget shorter than that,
        // and left for a later call when it is more than the time left.
        if (budgetMs < aheadViewMs_) return false;
        const auto start = Clock::now();
        if (start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(aheadViewMs_)) >
            until)
            return true;
        const auto paint = [&](Canvas& canvas) { screen.paintAhead(view, canvas); };
        auto calls = std::make_unique<FingerprintCanvas>();
        paint(*calls);
        // The picture shown read aside, the view painted whole and read, the picture shown put back:
        // the output ends as it was, and nothing is presented.
        const int w = shown.outputW, h = shown.outputH;
        SDL_Texture* onScreen = std::exchange(spareView_, nullptr);
        if (!readOutput(onScreen, w, h)) {
            if (onScreen) SDL_DestroyTexture(onScreen);
            return false;
        }
        paintPart(paint, {0, 0, w, h}, shown.background, true);
        damage_.reset();
        SDL_Texture* picture = nullptr;
        const bool read = readOutput(picture, w, h);
        beginFrame();
        SDL_RenderCopy(renderer_, onScreen, nullptr, nullptr);
        beginFrame();
        spareView_ = onScreen;
        if (!read) {
            if (picture) SDL_DestroyTexture(picture);
            return false;
        }
        aheadViews_.push_back({view, KeptView{std::move(calls), picture, 0}});
        ++viewsPaintedAhead_;
        aheadViewMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return true;
    }
    return false;
}

}  // namespace latchkey::platform
