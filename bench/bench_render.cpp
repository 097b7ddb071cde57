// What a frame costs to draw: one frame tick of the display list and an off-screen picture of a busy
// scene (300 shapes of every kind, some of them masked, and 20 text fields, one of them changing).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/host/offscreen.h"
#include "platform/screen.h"
#include "platform/stage.h"

namespace latchkey::platform {
namespace {

constexpr int kPanels = 10;
constexpr int kShapesPerPanel = 30;
constexpr int kTextFields = 20;

ElementDef element(ElementKind kind, std::string name = {}, double x = 0, double y = 0) {
    ElementDef def;
    def.kind = kind;
    def.name = std::move(name);
    def.keys.push_back({1, Placement{x, y}, false});
    return def;
}

// Thirty shapes in a 150 x 200 panel, six of each kind, filled and stroked in turn.
std::shared_ptr<Symbol> panelSymbol() {
    auto panel = std::make_shared<Symbol>();
    panel->name = "Panel";
    panel->file = "bench_render";
    const ShapeKind kinds[] = {ShapeKind::Rect, ShapeKind::RoundRect, ShapeKind::Ellipse, ShapeKind::Polygon,
                               ShapeKind::Line};
    for (int i = 0; i < kShapesPerPanel; ++i) {
        ElementDef def = element(ElementKind::Shape);
        ShapeDef& shape = def.shape;
        shape.kind = kinds[i % 5];
        const double x = (i % 5) * 28, y = (i / 5) * 32;
        shape.box = {x, y, 26, 30};
        shape.radius = 6;
        if (shape.kind == ShapeKind::Polygon)
            shape.points = {{x, y}, {x + 26, y}, {x + 26, y + 30}, {x + 13, y + 12}, {x, y + 30}};
        if (shape.kind == ShapeKind::Line) shape.points = {{x, y}, {x + 13, y + 30}, {x + 26, y}};
        const auto shade = static_cast<std::uint8_t>(40 + 7 * i);
        if (shape.kind != ShapeKind::Line) shape.fill = Color{shade, 90, static_cast<std::uint8_t>(255 - shade), 255};
        if (i % 3 == 0 || shape.kind == ShapeKind::Line) {
            shape.stroke = Color{20, 20, 20, 200};
            shape.strokeWidth = 2;
        }
        panel->elements.push_back(std::move(def));
    }
    return panel;
}

// Ten panels of thirty shapes (two of them masked) and a strip of twenty text fields below them.
std::shared_ptr<const ArtLibrary> sceneArt() {
    auto main = std::make_shared<Symbol>();
    main->name = "Main";
    main->file = "bench_render";
    for (int p = 0; p < kPanels; ++p) {
        const double x = 10 + (p % 5) * 158, y = 10 + (p / 5) * 200;
        ElementDef panel = element(ElementKind::Clip, "panel" + std::to_string(p), x, y);
        panel.symbol = "Panel";
        if (p % 4 == 1) panel.mask = Rect{x + 10, y + 10, 100, 150};
        main->elements.push_back(std::move(panel));
    }
    for (int t = 0; t < kTextFields; ++t) {
        ElementDef field = element(ElementKind::Text, "text" + std::to_string(t));
        field.text.text = "Field " + std::to_string(t) + ": the key is under the mat";
        field.text.box = {(t % 10) * 80.0, 410.0 + (t / 10) * 35, 78, 34};
        field.text.size = 9 + t % 4;
        field.text.bold = t % 3 == 0;
        field.text.align = static_cast<TextAlign>(t % 3);
        main->elements.push_back(std::move(field));
    }
    auto art = std::make_shared<ArtLibrary>();
    art->symbols["Main"] = main;
    art->symbols["Panel"] = panelSymbol();
    art->mainSymbol = "Main";
    return art;
}

struct BusyScene {
    Stage stage{sceneArt()};
    Screen screen{stage};
    ClipRef main;
    int frame = 0;

    BusyScene() {
        auto clip = stage.create("Main");
        stage.rootPtr()->addChild(clip);
        main = clip;
        main->child("panel2")->setGlow(Glow{});
    }
    // One frame of a game: a tick, and a counter on screen that changes.
    void tick() {
        stage.tick();
        main->child("text0")->setText("Frame " + std::to_string(++frame));
    }
};

void BM_FrameTickAndOffscreenRender(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) {
        scene.tick();
        auto pixels = renderScreenToPixels(scene.screen);
        if (pixels.empty()) {
            state.SkipWithError("no off-screen picture (are the DejaVu fonts installed?)");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FrameTickAndOffscreenRender)->Unit(benchmark::kMillisecond);

// The same with the picture, fonts and rendered text kept between frames, as a window keeps them.
void BM_FrameTickAndReusedOffscreenRender(benchmark::State& state) {
    BusyScene scene;
    std::string error;
    auto renderer = OffscreenRenderer::create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        scene.tick();
        auto pixels = renderer->render(scene.screen);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FrameTickAndReusedOffscreenRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace latchkey::platform
