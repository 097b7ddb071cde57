// What a frame costs against the floor, on every level of the registry whose art can be entered:
// every room, every close-up the rooms open, every inspection window and the panel (on screen in
// every view), drawn by the game's canvas on SDL's software renderer and, in the same run, the same
// shapes and texts drawn by a bare SDL program (each shape an opaque rectangle over its box, each
// text a texture made beforehand). Four frames are timed for each view: a steady one (a stage tick
// and a paint of a screen that did not change), one after a change (a second of play has gone by, so
// the clock on screen shows another time: a paint of what changed), a whole repaint (the worst a
// change can cost), and the first one after entering the view, with what the window makes ahead
// between frames made while the view before it stood, alone and with that work added; for rooms,
// also the first frame on coming back from each close-up. The table goes to standard output;
// docs/performance.md has the figures and the command.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "app/scenario/context.h"
#include "app/scenario/runner.h"
#include "app/session.h"
#include "levels/registry.h"
#include "platform/host/font_cache.h"
#include "platform/host/offscreen.h"

namespace latchkey {
namespace {

using platform::Affine;
using platform::Canvas;
using platform::Rect;

// --- the floor: the same picture as the cheapest SDL draws it

struct FloorStep {
    enum Kind { Fill, Text, PushClip, PopClip } kind = Fill;
    Rect rect;
    SDL_Color color{0, 0, 0, 255};
    int text = -1;  // which made texture
};

// Writes down a frame's draw calls as floor steps, in output pixels (the stage is 800 x 480 here).
class FloorRecorder final : public Canvas {
public:
    struct TextToMake {
        std::string text;
        int pixelSize;
        bool bold;
    };
    std::vector<FloorStep> steps;
    std::vector<TextToMake> texts;

    void drawShape(const platform::ShapeDef& shape, const Affine& toStage, double) override {
        const platform::Color c = shape.fill ? *shape.fill : shape.stroke ? *shape.stroke : platform::Color{};
        steps.push_back({FloorStep::Fill, toStage.apply(shape.bounds()), {c.r, c.g, c.b, 255}});
    }
    void drawText(const platform::TextDef& def, const std::string& text, const Affine& toStage, double) override {
        if (text.empty()) return;
        const int size = std::max(1, static_cast<int>(def.size * toStage.sy + 0.5));
        texts.push_back({text, size, def.bold});
        steps.push_back({FloorStep::Text, toStage.apply(def.box), {}, static_cast<int>(texts.size()) - 1});
    }
    void drawGlow(const Rect& stageBox, const platform::Glow& glow, double) override {
        steps.push_back({FloorStep::Fill, stageBox, {glow.color.r, glow.color.g, glow.color.b, 255}});
    }
    void pushClipRect(const Rect& stageRect) override { steps.push_back({FloorStep::PushClip, stageRect}); }
    void popClipRect() override { steps.push_back({FloorStep::PopClip, {}}); }
};

SDL_Rect whole(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w + 0.5), static_cast<int>(r.h + 0.5)};
}

// A bare SDL program: a software renderer on an 800 x 480 picture, and the frame's texts made once.
class FloorTarget {
public:
    FloorTarget(platform::FontCache& fonts, const FloorRecorder& frame) : steps_(frame.steps) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (const auto& t : frame.texts) {
            SDL_Surface* made = TTF_RenderUTF8_Blended(fonts.font(t.pixelSize, t.bold), t.text.c_str(), {0, 0, 0, 255});
            textures_.push_back(made ? SDL_CreateTextureFromSurface(renderer_, made) : nullptr);
            sizes_.push_back(made ? SDL_Point{made->w, made->h} : SDL_Point{0, 0});
            SDL_FreeSurface(made);
        }
    }
    ~FloorTarget() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    FloorTarget(const FloorTarget&) = delete;
    FloorTarget& operator=(const FloorTarget&) = delete;

    void draw() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderClear(renderer_);
        std::vector<SDL_Rect> clips;
        for (const FloorStep& step : steps_) {
            switch (step.kind) {
                case FloorStep::Fill: {
                    const SDL_Rect r = whole(step.rect);
                    SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, 255);
                    SDL_RenderFillRect(renderer_, &r);
                    break;
                }
                case FloorStep::Text: {
                    const SDL_Point size = sizes_[static_cast<std::size_t>(step.text)];
                    const SDL_Rect at{static_cast<int>(step.rect.x), static_cast<int>(step.rect.y), size.x, size.y};
                    if (SDL_Texture* t = textures_[static_cast<std::size_t>(step.text)])
                        SDL_RenderCopy(renderer_, t, nullptr, &at);
                    break;
                }
                case FloorStep::PushClip: {
                    SDL_Rect r = whole(step.rect);
                    if (!clips.empty()) SDL_IntersectRect(&clips.back(), &r, &r);
                    clips.push_back(r);
                    SDL_RenderSetClipRect(renderer_, &clips.back());
                    break;
                }
                case FloorStep::PopClip:
                    if (!clips.empty()) clips.pop_back();
                    SDL_RenderSetClipRect(renderer_, clips.empty() ? nullptr : &clips.back());
                    break;
            }
        }
        SDL_RenderFlush(renderer_);
    }

private:
    std::vector<FloorStep> steps_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_Point> sizes_;
};

// What a view drawn from one kept picture would cost at least: a whole 800 x 480 opaque texture
// copied onto the output (the cost a texture cache of the view's clips would bring a frame down to).
double wholePictureCopyMs() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* picture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 800, 480) : nullptr;
    double ms = 0;
    if (picture) {
        std::vector<Uint32> pixels(800 * 480, 0xff808080u);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), 800 * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        constexpr int kTimes = 30;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimes; ++i) {
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderFlush(renderer);
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kTimes;
        SDL_DestroyTexture(picture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ms;
}

// --- the game, headless, walked from its start into a level

class LevelInPlay {
public:
    // Walks a fresh game to level `number`'s start page; false when the level has no art to enter.
    bool start(int number, std::string& error) {
        folder_ = app::TemporaryFolder::create(error);
        if (!folder_) return false;
        app::Options options;
        options.headless = true;
        options.artDirs = {LATCHKEY_DEFAULT_ART_DIR};
        session_ = app::Session::create(options, folder_->path(), services_.host(), error);
        if (!session_) return false;
        session_->start();
        const std::string level = "L" + std::to_string(number);
        if (!run("wait 6000\nads close\ntap play_btn\ntap next_btns\ntap " + level +
                 "\nwait 2500\nexpect shown @level/Play_level = yes\n")) {
            error = "could not walk to level " + std::to_string(number) + "'s start page";
            return false;
        }
        return true;
    }
    // From the level's start page into its first room, by its Play button.
    bool play() {
        return run("tap @level/Play_level\nwait 100\nexpect label @level = a1\nexpect shown @level/Clip1 = yes\n");
    }
    // Runs scenario lines; false when one fails (an expect, or a path that is not there).
    bool run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        app::ScenarioContext context{*session_, services_, out};
        return app::runScenario(in, "bench", context, err) == app::kScenarioPassed;
    }
    app::Session& session() { return *session_; }

private:
    std::unique_ptr<app::TemporaryFolder> folder_;
    app::HeadlessServices services_;
    std::unique_ptr<app::Session> session_;
};

// The arrows to tap, from room `from` to room `to`, by the level's arrow table (right is button 1,
// left button 2; room r is on frame r + 1); empty when there is no way.
std::vector<std::string> arrowsBetween(const engine::LevelTables& tables, int from, int to) {
    std::map<int, std::vector<std::string>> route{{from, {}}};
    std::deque<int> next{from};
    while (!next.empty() && !route.count(to)) {
        const int room = next.front();
        next.pop_front();
        const engine::ButtonLabelRow* targets = tables.buttonLabels.find(room + 1);
        if (!targets) continue;
        for (const auto& [button, arrow] :
             {std::pair{engine::Arrow::Right, "RightBtn"}, std::pair{engine::Arrow::Left, "LeftBtn"}}) {
            const std::string& label = (*targets)[button];
            if (label.size() < 2 || label[0] != 'a') continue;
            const int target = std::atoi(label.c_str() + 1);
            if (target < 1 || route.count(target)) continue;
            route[target] = route[room];
            route[target].push_back(arrow);
            next.push_back(target);
        }
    }
    return route.count(to) ? route[to] : std::vector<std::string>{};
}

using Clock = std::chrono::steady_clock;

template <typename F>
double millisecondsPer(int times, F&& f) {
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / times;
}

struct AheadSpent {
    double ms = 0;
    std::size_t views = 0;
};

// What making ahead took since the last view was entered: the work done for the next view while the
// one before it stood, which its first frame then leaves out.
double aheadSinceLastViewMs = 0;

struct ViewFigures {
    std::string name;
    double floor = 0, steady = 0, changed = 0, repaint = 0, first = 0;
    // The first frame with what was made ahead while the view before it stood (for a level's first
    // room, its start page): the whole work of entering the view, spread over the frames before it.
    double firstWithAhead = 0;
    double back = 0;  // a room's: the slowest first frame on coming back to it from one of its close-ups
    std::size_t backs = 0, backsFromKeptView = 0;
    std::size_t firstFrameTexts = 0, firstFrameShapes = 0;
    // What making ahead took of the time between frames while the view stood (for a room, also on
    // coming back to it), how many views it painted ahead, and whether the view's first frame
    // started from a view painted ahead while the one before it stood.
    double aheadMs = 0;
    std::size_t aheadViews = 0;
    bool fromAhead = false;
    void add(const AheadSpent& spent) {
        aheadMs += spent.ms;
        aheadViews += spent.views;
    }
};

constexpr int kRepeats = 30;
constexpr int kChanges = 5;

// What the window does between frames while a view stands: what it may show next made ahead, in
// slices of the time a frame leaves (at 30 a second, 33 ms less the frame, less a margin of 4 ms,
// 8 ms at most: window_frame.cpp), until nothing is left. What it took, and how many views it
// painted ahead, go to the figures of the view that stood.
AheadSpent prepareAhead(platform::OffscreenRenderer& game, const platform::Screen& screen) {
    constexpr double kBudgetMs = 8;
    const std::size_t viewsBefore = game.viewsPaintedAhead();
    AheadSpent spent;
    spent.ms = millisecondsPer(1, [&] {
        while (game.prepareAhead(screen, kBudgetMs)) {
        }
    });
    spent.views = game.viewsPaintedAhead() - viewsBefore;
    aheadSinceLastViewMs += spent.ms;
    return spent;
}

// Times the view on screen now; `first` is the paint right after entering it.
ViewFigures measure(const std::string& name, LevelInPlay& level, platform::OffscreenRenderer& game,
                    platform::FontCache& fonts) {
    ViewFigures f{name};
    platform::Stage& stage = level.session().stage();
    const platform::Screen& screen = level.session().screen();
    const std::size_t textsBefore = game.textRenders(), shapesBefore = game.meshesMade();
    const std::size_t aheadBefore = game.aheadViewsShown();
    f.first = millisecondsPer(1, [&] {
        stage.tick();
        game.paint(screen);
    });
    f.firstWithAhead = f.first + std::exchange(aheadSinceLastViewMs, 0.0);
    f.fromAhead = game.aheadViewsShown() > aheadBefore;
    f.firstFrameTexts = game.textRenders() - textsBefore;
    f.firstFrameShapes = game.meshesMade() - shapesBefore;
    f.steady = millisecondsPer(kRepeats, [&] {
        stage.tick();
        game.paint(screen);
    });
    double changed = 0;
    platform::EventLoop& loop = level.session().loop();
    for (int i = 0; i < kChanges; ++i) {
        loop.advanceTo(loop.now() + 1000);  // every tick of that second runs, undrawn
        changed += millisecondsPer(1, [&] {
            stage.tick();
            game.paint(screen);
        });
    }
    f.changed = changed / kChanges;
    f.repaint = millisecondsPer(kRepeats, [&] {
        stage.tick();
        game.forgetPicture();
        game.paint(screen);
    });
    FloorRecorder frame;
    screen.paint(frame);
    FloorTarget floor(fonts, frame);
    floor.draw();
    f.floor = millisecondsPer(kRepeats, [&] { floor.draw(); });
    f.add(prepareAhead(game, screen));
    return f;
}

void print(const std::vector<ViewFigures>& views) {
    std::printf("%-18s %6s %6s %6s %6s %6s %7s %6s | %6s %6s %6s %8s %8s %8s | %5s %6s %5s | %6s %5s %5s\n", "view",
                "floor", "steady", "change", "repnt", "first", "first+", "back", "steady", "change", "repnt", "first-",
                "first-", "back-", "texts", "shapes", "kept", "ahead", "views", "from");
    std::printf("%-18s %6s %6s %6s %6s %6s %7s %6s | %6s %6s %6s %8s %8s %8s | %5s %6s %5s | %6s %5s %5s\n", "", "ms",
                "ms", "ms", "ms", "ms", "ahead ms", "ms", "/floor", "/floor", "/floor", "steady/f", "repnt/f", "steady/f",
                "made", "made", "backs", "ms", "ahead", "ahead");
    for (const auto& v : views) {
        char back[16] = "-", backRatio[16] = "-", kept[16] = "-";
        if (v.backs > 0) {
            std::snprintf(back, sizeof back, "%.2f", v.back);
            std::snprintf(backRatio, sizeof backRatio, "%.2f", (v.back - v.steady) / v.floor);
            std::snprintf(kept, sizeof kept, "%zu/%zu", v.backsFromKeptView, v.backs);
        }
        std::printf(
            "%-18s %6.2f %6.3f %6.2f %6.2f %6.2f %7.2f %6s | %6.2f %6.2f %6.2f %8.2f %8.2f %8s | %5zu %6zu %5s | %6.2f %5zu %5s\n",
            v.name.c_str(), v.floor, v.steady, v.changed, v.repaint, v.first, v.firstWithAhead, back, v.steady / v.floor,
            v.changed / v.floor, v.repaint / v.floor, (v.first - v.steady) / v.floor, (v.first - v.repaint) / v.floor,
            backRatio, v.firstFrameTexts, v.firstFrameShapes, kept, v.aheadMs, v.aheadViews, v.fromAhead ? "yes" : "no");
    }
    std::fflush(stdout);
}

// Every room of the level and every close-up its hotspots open, each measured on entering it.
void measureLevel(int number, LevelInPlay& level, platform::OffscreenRenderer& game, platform::FontCache& fonts,
                  std::vector<ViewFigures>& views) {
    const engine::LevelTables tables = levels::tablesOf(number);
    const std::string prefix = "L" + std::to_string(number) + " ";
    int at = 1;
    for (int room = 1; room <= tables.roomCount; ++room) {
        std::string walk;
        for (const std::string& arrow : arrowsBetween(tables, at, room)) walk += "tap @level/" + arrow + "\nwait 100\n";
        if (room != at && walk.empty()) continue;  // no way there by the arrows
        if (!level.run(walk + "expect label @level = a" + std::to_string(room) + "\n")) continue;
        at = room;
        const std::size_t roomAt = views.size();
        views.push_back(measure(prefix + "room a" + std::to_string(room), level, game, fonts));
        // The close-ups: every hotspot m<N> of the room that opens one (the way back shows).
        for (int n = 1; n <= tables.hotspotCount + 1; ++n) {
            const std::string hotspot = "@level/Clip" + std::to_string(room) + "/m" + std::to_string(n);
            if (!level.run("tap " + hotspot + "\nwait 100\nexpect shown @level/DownBtn = yes\n")) continue;
            views.push_back(measure(prefix + "close-up m" + std::to_string(n), level, game, fonts));
            level.run("tap @level/DownBtn\nwait 100\n");
            const std::size_t keptBefore = game.keptViewsShown();
            const double back = millisecondsPer(1, [&] {
                level.session().stage().tick();
                game.paint(level.session().screen());
            });
            views[roomAt].backsFromKeptView += game.keptViewsShown() - keptBefore;
            ++views[roomAt].backs;
            views[roomAt].back = std::max(views[roomAt].back, back);
            views[roomAt].add(prepareAhead(game, level.session().screen()));
        }
    }
}

platform::ClipRef findClip(const platform::ClipPtr& under, const std::string& name) {
    for (const auto& child : under->children()) {
        if (child->name() == name) return child->ref();
        if (platform::ClipRef found = findClip(child, name)) return found;
    }
    return {};
}

// Every inspection window of the level, opened over the room on screen the way the level opens one
// (its panel to the window's frame) and closed again, without the item that opens it in play.
void measureWindows(int number, LevelInPlay& level, platform::OffscreenRenderer& game, platform::FontCache& fonts,
                    std::vector<ViewFigures>& views) {
    const engine::LevelTables tables = levels::tablesOf(number);
    platform::ClipRef window = findClip(level.session().stage().rootPtr(), "IN_WIN_PAN");
    if (!window) return;
    platform::EventLoop& loop = level.session().loop();
    for (int n = 1; n <= tables.windowCount(); ++n) {
        const std::string label = "a" + std::to_string(n);
        if (!window->frameOfLabel(label)) continue;
        window->gotoAndStop(label);
        loop.advanceTo(loop.now() + 100);
        views.push_back(measure("L" + std::to_string(number) + " window " + std::to_string(n), level, game, fonts));
        window->gotoAndStop("empty");
        loop.advanceTo(loop.now() + 100);
        game.paint(level.session().screen());
        views.back().add(prepareAhead(game, level.session().screen()));
    }
}

void BM_LevelViewsAgainstTheFloor(benchmark::State& state) {
    std::string error;
    auto fonts = platform::FontCache::openDejaVuSans(error);
    if (!fonts) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int levelCount = levels::Registry::open(levels::defaultLevelsDir()).count();
    std::vector<ViewFigures> views;
    std::string skipped, startPages;
    for (auto _ : state) {
        views.clear();
        for (int number = 1; number <= levelCount; ++number) {
            aheadSinceLastViewMs = 0;
            LevelInPlay level;
            auto game = platform::OffscreenRenderer::create(error);
            if (!game) {
                state.SkipWithError(error.c_str());
                return;
            }
            // A level whose art is not drawn yet cannot be entered: it is left out, and said.
            if (!level.start(number, error)) {
                skipped += " " + std::to_string(number);
                continue;
            }
            game->prepareTexts(level.session().art());  // as the window does when the art has loaded
            // The start page shown, and what may come next made while it stands, as in the window.
            game->paint(level.session().screen());
            const AheadSpent onStartPage = prepareAhead(*game, level.session().screen());
            char line[128];
            std::snprintf(line, sizeof line, "level %d's start page: %.2f ms made ahead, %zu views painted ahead\n",
                          number, onStartPage.ms, onStartPage.views);
            startPages += line;
            if (!level.play()) {
                state.SkipWithError(("could not enter level " + std::to_string(number) + "'s first room").c_str());
                return;
            }
            measureLevel(number, level, *game, *fonts, views);
            measureWindows(number, level, *game, *fonts, views);
        }
    }
    print(views);
    std::printf("%s", startPages.c_str());
    std::vector<double> floors;
    for (const auto& v : views) floors.push_back(v.floor);
    std::sort(floors.begin(), floors.end());
    const double medianFloor = floors.empty() ? 1 : floors[floors.size() / 2];
    const double copy = wholePictureCopyMs();
    std::printf("a whole kept picture copied: %.3f ms, %.2f x the median floor (%.2f ms)\n", copy, copy / medianFloor,
                medianFloor);
    if (!skipped.empty()) std::printf("levels without art to enter:%s\n", skipped.c_str());
    double worstSteady = 0, worstChanged = 0, worstRepaint = 0, worstFirst = 0, worstFirstOverRepaint = 0;
    double worstBack = 0;
    for (const auto& v : views) {
        worstSteady = std::max(worstSteady, v.steady / v.floor);
        worstChanged = std::max(worstChanged, v.changed / v.floor);
        worstRepaint = std::max(worstRepaint, v.repaint / v.floor);
        worstFirst = std::max(worstFirst, (v.first - v.steady) / v.floor);
        worstFirstOverRepaint = std::max(worstFirstOverRepaint, (v.first - v.repaint) / v.floor);
        if (v.backs > 0) worstBack = std::max(worstBack, (v.back - v.steady) / v.floor);
    }
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["worst_steady_x_floor"] = worstSteady;
    state.counters["worst_changed_x_floor"] = worstChanged;
    state.counters["worst_repaint_x_floor"] = worstRepaint;
    state.counters["worst_first_minus_steady_x_floor"] = worstFirst;
    state.counters["worst_first_minus_repaint_x_floor"] = worstFirstOverRepaint;
    state.counters["worst_back_minus_steady_x_floor"] = worstBack;
}
BENCHMARK(BM_LevelViewsAgainstTheFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace latchkey
