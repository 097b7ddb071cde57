// Painting the screen: the display list's traversal (seen through a canvas that records its calls),
// the screen's pointer routing between the stage and the ad overlays, and the pixels that the SDL
// canvas puts in off-screen pictures and PNG files.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include "platform/host/font_cache.h"
#include "platform/host/offscreen.h"
#include "platform/host/sdl_canvas.h"
#include "platform/screen.h"
#include "platform/stage.h"

namespace latchkey::platform {
namespace {

// --- art made in code

ElementDef shapeElement(ShapeDef shape, const std::string& name = {}) {
    ElementDef def;
    def.kind = ElementKind::Shape;
    def.name = name;
    def.shape = std::move(shape);
    // A single key with a default placement leaves the shape unscaled at its symbol's origin, so a
    // box written in a case reads directly as symbol coordinates.
    def.keys.push_back({1, Placement{}, false});
    return def;
}

// Sets no stroke, which keeps whatever default ShapeDef gives it; the outline cases go through
// stroked() instead.
ShapeDef filled(ShapeKind kind, Rect box, Color fill) {
    ShapeDef shape;
    shape.kind = kind;
    shape.box = box;
    shape.fill = fill;
    return shape;
}

// The default fill has the same red, green and blue as kRed, so a pixel probe can expect kRed for
// a rectangle made without a colour. Change the two together.
ElementDef rectElement(Rect box, Color fill = {200, 0, 0, 255}, const std::string& name = {}) {
    return shapeElement(filled(ShapeKind::Rect, box, fill), name);
}

// The mask is given in the coordinates of the parent symbol, not of the clip itself. A clip at 5,5
// with the mask 0,0 10x10, in a holder at 100,50 scaled by 2, clips to stage 100,50 20x20: the
// clip's own offset does not move it.
ElementDef clipElement(const std::string& name, const std::string& symbol, double x = 0, double y = 0,
                       std::optional<Rect> mask = std::nullopt) {
    ElementDef def;
    def.kind = ElementKind::Clip;
    def.name = name;
    def.symbol = symbol;
    def.keys.push_back({1, Placement{x, y}, false});
    def.mask = mask;
    return def;
}

// Leaves the text colour at TextDef's default. The text cases look for ink by counting dark
// pixels, so they rely on that default being dark on the white background.
ElementDef textElement(const std::string& name, const std::string& text, Rect box, double size = 16,
                       TextAlign align = TextAlign::Left) {
    ElementDef def;
    def.kind = ElementKind::Text;
    def.name = name;
    def.text.text = text;
    def.text.box = box;
    def.text.size = size;
    def.text.align = align;
    def.keys.push_back({1, Placement{}, false});
    return def;
}

// The order of elements is the painting order: the first lies at the back, and later ones are
// painted over it.
struct SymbolSpec {
    std::string name;
    std::vector<ElementDef> elements;
};

// One-frame symbols; the first is the one put on the stage.
std::shared_ptr<const ArtLibrary> makeArt(std::vector<SymbolSpec> definitions) {
    auto art = std::make_shared<ArtLibrary>();
    for (auto& definition : definitions) {
        auto symbol = std::make_shared<Symbol>();
        symbol->name = definition.name;
        symbol->file = "test_screen_paint";
        // The definitions were taken by value, so moving the elements out empties this function's
        // copy and leaves the case tables intact.
        symbol->elements = std::move(definition.elements);
        // Holds for the first definition alone, as long as its name is not empty; from then on
        // mainSymbol is set and later definitions cannot take its place.
        if (art->mainSymbol.empty()) art->mainSymbol = definition.name;
        // Symbols are keyed by name, so a second definition with the same name would replace the
        // first one.
        art->symbols[definition.name] = symbol;
    }
    return art;
}

// A stage showing the art's main symbol, and the screen over it.
struct Scene {
    // Must stay declared before screen: members are initialised in the order of declaration, and
    // the screen is built from a stage that has to exist by then.
    Stage stage;
    Screen screen{stage};
    ClipRef main;

    // The stage gets a copy of the shared pointer, so art can still be read in the body. The main
    // symbol's clip is added under the root, and main keeps hold of it for at().
    explicit Scene(std::shared_ptr<const ArtLibrary> art) : stage(art) {
        auto clip = stage.create(art->mainSymbol);
        stage.rootPtr()->addChild(clip);
        main = clip;
    }
    // A clip by a path of child names under the main symbol.
    ClipRef at(std::initializer_list<const char*> path) const {
        // Each name is looked up among the children of the clip found before it: {"outer",
        // "inner"} goes from main to outer and then to its child inner. An empty path gives main
        // itself.
        ClipRef clip = main;
        for (const char* name : path) clip = clip->child(name);
        return clip;
    }
};

// --- the recording canvas

std::string describe(const Rect& r) {
    // Stream output prints a whole double without a decimal point (800.0 becomes 800), which is
    // why the expected strings can be written with plain integers.
    std::ostringstream out;
    out << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return out.str();
}

// The move is in stage units and already includes the offsets and scales of the parents, since the
// canvas receives the finished transform to the stage.
std::string describe(const Affine& a) {
    std::ostringstream out;
    out << "scale " << a.sx << "," << a.sy << " move " << a.tx << "," << a.ty;
    return out.str();
}

// Turns each canvas call into one line of text, in the order of arrival, so a test can compare a
// whole painting with a list of strings. Shape kinds, colours and fonts are left out of the text,
// so a change in those does not show here; the pixel tests cover colours and outlines.
class RecordingCanvas : public Canvas {
public:
    std::vector<std::string> calls;

    void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) override {
        record("shape " + describe(shape.box) + " " + describe(toStage), alpha);
    }
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) override {
        record("text '" + text + "' in " + describe(def.box) + " " + describe(toStage), alpha);
    }
    // The glow's own settings are not recorded, only the box it surrounds and the alpha passed
    // with it.
    void drawGlow(const Rect& stageBox, const Glow&, double alpha) override {
        record("glow " + describe(stageBox), alpha);
    }
    // Pushes and pops are logged without an alpha, since clipping has none. Having both in the
    // list shows which drawing calls fall between them.
    void pushClipRect(const Rect& stageRect) override { calls.push_back("push " + describe(stageRect)); }
    void popClipRect() override { calls.push_back("pop"); }

private:
    // Adds the alpha the canvas was given, which is the product down the tree: a clip at 0.5
    // inside another at 0.5 is logged as "alpha 0.25".
    void record(const std::string& call, double alpha) {
        std::ostringstream out;
        out << call << " alpha " << alpha;
        calls.push_back(out.str());
    }
};

// --- paintStage's traversal

struct TraversalCase {
    const char* name;
    std::vector<SymbolSpec> art;
    // Runs on the finished scene before it is painted. It must hold a callable even when there is
    // nothing to change, because the test calls it unchecked and an empty std::function throws;
    // hence the empty lambda in the nested mask case.
    std::function<void(Scene&)> setUp;
    std::vector<std::string> expected;
};

// The expected strings are worked out by hand from the tree. In the mask case the holder stands at
// 100,50 with scale 2 and its child at 5,5, so the child's shape moves to 100 + 2 * 5 = 110 and 50
// + 2 * 5 = 60. The holder's second shape comes after the pop, which shows that a mask ends with
// its own subtree and does not reach the siblings painted later.
const std::vector<TraversalCase> kTraversalCases = {
    {"back_to_front_with_transforms",
     {{"Main", {rectElement({0, 0, 800, 480}), clipElement("box", "Box", 100, 50)}},
      {"Box", {rectElement({0, 0, 20, 10})}}},
     [](Scene& s) { s.at({"box"})->setScale(2, 3); },
     {"shape 0,0 800x480 scale 1,1 move 0,0 alpha 1", "shape 0,0 20x10 scale 2,3 move 100,50 alpha 1"}},
    {"invisible_clip_skips_its_subtree",
     {{"Main", {clipElement("hidden", "Outer", 10, 10), rectElement({5, 5, 1, 1})}},
      {"Outer", {rectElement({0, 0, 20, 10}), clipElement("inner", "Box")}},
      {"Box", {rectElement({0, 0, 30, 30})}}},
     [](Scene& s) { s.at({"hidden"})->setVisible(false); },
     {"shape 5,5 1x1 scale 1,1 move 0,0 alpha 1"}},
    {"alpha_multiplies_down_the_tree",
     {{"Main", {clipElement("outer", "Outer", 100, 0)}},
      {"Outer", {rectElement({0, 0, 10, 10}), clipElement("inner", "Box", 5, 5)}},
      {"Box", {rectElement({0, 0, 30, 30})}}},
     [](Scene& s) {
         // Both levels are faded to tell the two effects apart: the outer clip's own shape gets
         // 0.5, while the inner one gets 0.5 * 0.5 = 0.25.
         s.at({"outer"})->setAlpha(0.5);
         s.at({"outer", "inner"})->setAlpha(0.5);
     },
     {"shape 0,0 10x10 scale 1,1 move 100,0 alpha 0.5", "shape 0,0 30x30 scale 1,1 move 105,5 alpha 0.25"}},
    {"clip_faded_to_nothing_draws_nothing",
     {{"Main", {clipElement("gone", "Box"), rectElement({1, 1, 1, 1})}}, {"Box", {rectElement({0, 0, 30, 30})}}},
     [](Scene& s) { s.at({"gone"})->setAlpha(0); },
     {"shape 1,1 1x1 scale 1,1 move 0,0 alpha 1"}},
    {"mask_is_pushed_in_stage_coordinates_around_its_subtree",
     {{"Main", {clipElement("holder", "Holder", 100, 50)}},
      {"Holder", {clipElement("masked", "Box", 5, 5, Rect{0, 0, 10, 10}), rectElement({30, 0, 5, 5})}},
      {"Box", {rectElement({0, 0, 30, 30})}}},
     [](Scene& s) { s.at({"holder"})->setScale(2, 2); },
     {"push 100,50 20x20", "shape 0,0 30x30 scale 2,2 move 110,60 alpha 1", "pop",
      "shape 30,0 5x5 scale 2,2 move 100,50 alpha 1"}},
    {"nested_masks_push_and_pop_in_order",
     {{"Main", {clipElement("outer", "Outer", 0, 0, Rect{0, 0, 100, 100})}},
      {"Outer", {clipElement("inner", "Box", 10, 10, Rect{20, 20, 10, 10})}},
      {"Box", {rectElement({0, 0, 30, 30})}}},
     [](Scene&) {},
     {"push 0,0 100x100", "push 20,20 10x10", "shape 0,0 30x30 scale 1,1 move 10,10 alpha 1", "pop", "pop"}},
    {"glow_comes_before_the_content_with_the_stage_bounds",
     {{"Main", {clipElement("lit", "Box", 300, 200)}}, {"Box", {rectElement({0, 0, 20, 10})}}},
     [](Scene& s) {
         // Default settings are enough here, as the recorder logs just the glow's box: the 20x10
         // content at the clip's place, 300,200.
         s.at({"lit"})->setGlow(Glow{});
         // The fade has to reach the glow as well as the shape, so both expected lines end in 0.5.
         s.at({"lit"})->setAlpha(0.5);
     },
     {"glow 300,200 20x10 alpha 0.5", "shape 0,0 20x10 scale 1,1 move 300,200 alpha 0.5"}},
    {"text_field_draws_its_current_text",
     {{"Main", {textElement("label", "initial", {0, 400, 200, 30})}}},
     [](Scene& s) { s.at({"label"})->setText("changed"); },
     {"text 'changed' in 0,400 200x30 scale 1,1 move 0,0 alpha 1"}},
};

// Whole call lists are compared, so a missing, extra or reordered call fails the case. Each case
// builds its own scene and canvas, and nothing set up for one can leak into the next.
TEST(PaintStage, TraversalCases) {
    for (const auto& c : kTraversalCases) {
        SCOPED_TRACE(c.name);
        Scene scene(makeArt(c.art));
        c.setUp(scene);
        RecordingCanvas canvas;
        paintStage(scene.stage, canvas);
        EXPECT_EQ(canvas.calls, c.expected) << "case " << c.name;
    }
}

// --- the screen's pointer routing

class FakeOverlay : public ScreenOverlay {
public:
    // The log is kept by reference and shared with the other overlay and the stage's listeners.
    // One list therefore shows who got an event and in which order, and it has to outlive the
    // overlay.
    FakeOverlay(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Tests flip this between events to act out an overlay appearing or going away in the middle
    // of a press.
    bool takes = false;

    void paint(Canvas& canvas) const override {
        // A balanced pair leaves the canvas's clipping as it was and adds exactly two recorded
        // calls, which the paint order test counts.
        canvas.pushClipRect({0, 0, 1, 1});
        canvas.popClipRect();
        log_.push_back(name_ + " painted");
    }
    bool takesPointer() const override { return takes; }
    void pointerDown(Point) override { log_.push_back(name_ + " down"); }
    void pointerUp(Point) override { log_.push_back(name_ + " up"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Besides the two pointer events, the steps switch an overlay's claim on the pointer, so a case
// can place that change before, during or after a press.
enum class Step { Down, Up, ATakes, AStops, BTakes };

struct RoutingCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

// The rule behind the table: the receiver is chosen when the pointer goes down and keeps the press
// until it goes up, whatever the overlays claim in between. The choice goes to the topmost overlay
// that takes the pointer, the one added last coming first, and to the stage when none does.
const std::vector<RoutingCase> kRoutingCases = {
    {"no_overlay_takes_the_pointer", {Step::Down, Step::Up}, {"stage down", "stage up"}},
    {"overlay_that_takes_the_pointer_gets_down_and_up", {Step::ATakes, Step::Down, Step::Up}, {"A down", "A up"}},
    {"topmost_overlay_wins", {Step::ATakes, Step::BTakes, Step::Down, Step::Up}, {"B down", "B up"}},
    {"press_begun_on_the_stage_ends_on_the_stage", {Step::Down, Step::ATakes, Step::Up}, {"stage down", "stage up"}},
    {"press_begun_on_an_overlay_ends_there", {Step::ATakes, Step::Down, Step::AStops, Step::Up}, {"A down", "A up"}},
    {"next_press_goes_to_the_overlay_now_shown",
     {Step::Down, Step::ATakes, Step::Up, Step::Down, Step::Up},
     {"stage down", "stage up", "A down", "A up"}},
};

TEST(Screen, RoutingCases) {
    for (const auto& c : kRoutingCases) {
        SCOPED_TRACE(c.name);
        // An empty main symbol leaves nothing on the stage to hit, so the root's listeners alone
        // report what reaches the stage.
        Scene scene(makeArt({{"Main", {}}}));
        std::vector<std::string> log;
        // Declared outside the step loop because the screen is handed their addresses and calls
        // them during each step.
        FakeOverlay a("A", log), b("B", log);
        scene.screen.addOverlay(&a);
        scene.screen.addOverlay(&b);
        // One key serves both listeners below, as they are registered for different events; its
        // address part is the log, which is unique to this case.
        const HandlerKey key{&log, "test"};
        // Makes a listener that appends a fixed word. The text pointer is captured by value, which
        // is enough for string literals, while the log is captured by reference.
        auto logs = [&log](const char* what) { return [&log, what](const ClipEventInfo&) { log.push_back(what); }; };
        scene.stage.root()->addListener(ClipEvent::PointerDown, key, logs("stage down"));
        scene.stage.root()->addListener(ClipEvent::PointerUp, key, logs("stage up"));
        for (Step step : c.steps) {
            switch (step) {
                case Step::Down: scene.screen.pointerDown({10, 10}); break;
                case Step::Up: scene.screen.pointerUp({10, 10}); break;
                case Step::ATakes: a.takes = true; break;
                case Step::AStops: a.takes = false; break;
                // There is no step that makes B stop, as no case needs one.
                case Step::BTakes: b.takes = true; break;
            }
        }
        EXPECT_EQ(log, c.expected) << "case " << c.name;
    }
}

// FakeOverlay records no moves, so the test watches the stage's pointer position instead: it
// changes when a move reaches the stage and stays put when an overlay keeps it.
TEST(Screen, MovesDuringAStagePressReachTheStageUnderAnOverlay) {
    Scene scene(makeArt({{"Main", {}}}));
    std::vector<std::string> log;
    FakeOverlay a("A", log);
    scene.screen.addOverlay(&a);
    scene.screen.pointerDown({10, 10});
    // The overlay claims the pointer only after the press began, so the press still belongs to the
    // stage.
    a.takes = true;
    scene.screen.pointerMove({50, 60});
    EXPECT_EQ(scene.stage.pointer().x, 50) << "a drag begun on the stage follows the pointer";
    EXPECT_EQ(scene.stage.pointer().y, 60);
    scene.screen.pointerUp({50, 60});
    // The press is over and the overlay still claims the pointer. The stage must therefore stay at
    // 50,60, the place of the release, and not go to 70,80.
    scene.screen.pointerMove({70, 80});
    EXPECT_EQ(scene.stage.pointer().x, 50) << "with no press, an overlay that takes the pointer keeps moves";
}

// Neither overlay claims the pointer here, yet both must be painted: painting does not depend on
// takesPointer().
TEST(Screen, PaintsTheStageThenTheOverlaysInOrder) {
    Scene scene(makeArt({{"Main", {rectElement({0, 0, 10, 10})}}}));
    std::vector<std::string> log;
    FakeOverlay a("A", log), b("B", log);
    scene.screen.addOverlay(&a);
    scene.screen.addOverlay(&b);
    RecordingCanvas canvas;
    scene.screen.paint(canvas);
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.front(), "shape 0,0 10x10 scale 1,1 move 0,0 alpha 1") << "the stage is painted first";
    EXPECT_EQ(canvas.calls.size(), 5u) << "the stage's shape, then each overlay's push and pop";
    EXPECT_EQ(log, (std::vector<std::string>{"A painted", "B painted"}));
}

// --- pixels of off-screen pictures

constexpr int kW = OffscreenRenderer::kWidth;
constexpr int kH = OffscreenRenderer::kHeight;

struct Pixel {
    int r, g, b;
};

// Pixels lie row by row without padding, four bytes each: with a width of 800, x 100 on row 1
// starts at byte (800 + 100) * 4 = 3600. There is no bounds check, so the caller must keep x and y
// inside the picture and make sure it was rendered. The alpha byte is dropped.
Pixel pixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

std::string describe(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Compares channel by channel, so an error in one is not balanced by another. The tolerance
// absorbs rounding in blending, where half of 255 may come out as 127 or 128.
bool near(Pixel a, Pixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Probe {
    int x, y;
    Pixel expected;
};

// The colour of the picture where nothing is drawn.
constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kRed{200, 0, 0};
constexpr Color kBlue{0, 0, 255, 255};

// Gives no fill, so the inside must stay white; the outline case probes the middle for that.
ShapeDef stroked(ShapeKind kind, Rect box, Color stroke, double width) {
    ShapeDef shape;
    shape.kind = kind;
    shape.box = box;
    shape.stroke = stroke;
    shape.strokeWidth = width;
    return shape;
}

// The points alone describe the outline and the box is left unset. The last point need not repeat
// the first: the fill closes the figure.
ShapeDef polygon(std::vector<Point> points, Color fill) {
    ShapeDef shape;
    shape.kind = ShapeKind::Polygon;
    shape.points = std::move(points);
    shape.fill = fill;
    return shape;
}

// An open path, neither closed nor filled. In the line case the probe at 200,150 lies halfway
// along the straight way back from 300,200 to 100,100 and must be white.
ShapeDef line(std::vector<Point> points, Color stroke, double width) {
    ShapeDef shape;
    shape.kind = ShapeKind::Line;
    shape.points = std::move(points);
    shape.stroke = stroke;
    shape.strokeWidth = width;
    return shape;
}

struct PixelCase {
    const char* name;
    std::vector<SymbolSpec> art;
    // May be null, unlike the one in TraversalCase: the pixel test checks it before calling.
    std::function<void(Scene&)> setUp;
    std::vector<Probe> probes;
};

const std::vector<PixelCase> kPixelCases = {
    {"red_rect_inside_red_outside_white",
     {{"Main", {rectElement({100, 100, 200, 100})}}},
     nullptr,
     {{100, 100, kRed}, {299, 199, kRed}, {150, 150, kRed}, {99, 150, kWhite}, {300, 150, kWhite},
      {150, 99, kWhite}, {150, 200, kWhite}, {5, 5, kWhite}}},
    {"half_transparent_colour_blends_with_white",
     {{"Main", {rectElement({100, 100, 200, 100}, {0, 0, 255, 128})}}},
     nullptr,
     {{150, 150, {127, 127, 255}}, {50, 50, kWhite}}},
    {"half_faded_clip_blends_with_white",
     {{"Main", {clipElement("faded", "Box")}}, {"Box", {rectElement({100, 100, 200, 100}, kBlue)}}},
     [](Scene& s) { s.at({"faded"})->setAlpha(0.5); },
     {{150, 150, {128, 128, 255}}}},
    {"mask_cuts_the_shape",
     {{"Main", {clipElement("masked", "Box", 0, 0, Rect{100, 100, 100, 100})}},
      {"Box", {rectElement({100, 100, 200, 100})}}},
     nullptr,
     {{150, 150, kRed}, {199, 150, kRed}, {200, 150, kWhite}, {250, 150, kWhite}}},
    {"ellipse_fills_round",
     {{"Main", {shapeElement(filled(ShapeKind::Ellipse, {100, 100, 200, 100}, {200, 0, 0, 255}))}}},
     nullptr,
     {{200, 150, kRed}, {105, 150, kRed}, {200, 103, kRed}, {103, 103, kWhite}, {296, 196, kWhite}}},
    {"round_rect_cuts_its_corners",
     [] {
         ShapeDef shape = filled(ShapeKind::RoundRect, {100, 100, 200, 100}, {200, 0, 0, 255});
         // The corner circles have their centres 30 in from the edges, the first at 130,130. The
         // pixel 102,102 is about 39 away from it, beyond the radius, and stays white, while
         // 101,150 on the straight side is filled.
         shape.radius = 30;
         return std::vector<SymbolSpec>{{"Main", {shapeElement(shape)}}};
     }(),
     nullptr,
     {{200, 150, kRed}, {200, 101, kRed}, {101, 150, kRed}, {102, 102, kWhite}, {297, 197, kWhite}}},
    {"concave_polygon_leaves_its_notch_empty",
     {{"Main",
       {shapeElement(polygon(
           {{100, 100}, {300, 100}, {300, 300}, {250, 300}, {250, 150}, {150, 150}, {150, 300}, {100, 300}},
           {200, 0, 0, 255}))}}},
     nullptr,
     {{200, 120, kRed}, {120, 250, kRed}, {280, 250, kRed}, {200, 250, kWhite}, {200, 160, kWhite}}},
    {"thick_line_covers_its_path_only",
     {{"Main", {shapeElement(line({{100, 100}, {300, 100}, {300, 200}}, {0, 0, 255, 255}, 6))}}},
     nullptr,
     {{200, 100, {0, 0, 255}}, {200, 102, {0, 0, 255}}, {300, 150, {0, 0, 255}}, {200, 110, kWhite},
      {200, 150, kWhite}, {310, 150, kWhite}}},
    {"stroke_of_a_rect_is_an_outline",
     {{"Main", {shapeElement(stroked(ShapeKind::Rect, {100, 100, 200, 100}, {0, 0, 255, 255}, 4))}}},
     nullptr,
     {{100, 150, {0, 0, 255}}, {200, 100, {0, 0, 255}}, {299, 199, {0, 0, 255}}, {200, 150, kWhite},
      {95, 150, kWhite}}},
    {"glow_tints_around_the_box_and_fades_out",
     {{"Main", {clipElement("lit", "Box")}}, {"Box", {rectElement({300, 200, 100, 50})}}},
     [](Scene& s) {
         Glow glow;
         glow.color = {0, 255, 0, 255};
         // With a blur of 10 the glow must be gone 15 pixels from the box: the box starts at
         // column 300 and the probe at 285 expects white. The middle stays pure red because the
         // glow lies under the content.
         glow.blurX = glow.blurY = 10;
         s.at({"lit"})->setGlow(glow);
     },
     {{350, 225, kRed}, {350, 150, kWhite}, {285, 225, kWhite}, {415, 260, kWhite}}},
};

TEST(OffscreenPixels, ShapeCases) {
    for (const auto& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        Scene scene(makeArt(c.art));
        if (c.setUp) c.setUp(scene);
        const auto pixels = renderScreenToPixels(scene.screen);
        // A failed rendering can give a picture of another size, and pixelAt would then read past
        // its end, so the case stops here.
        ASSERT_EQ(pixels.size(), std::size_t{kW} * kH * 4) << "an 800 x 480 RGBA picture";
        for (const auto& probe : c.probes) {
            const Pixel got = pixelAt(pixels, probe.x, probe.y);
            EXPECT_TRUE(near(got, probe.expected, 2))
                << c.name << " at " << probe.x << "," << probe.y << ": expected " << describe(probe.expected)
                << ", got " << describe(got);
        }
    }
}

// Complements the glow case in the table, which probes the middle and far away. Here the four
// points lie about 3 pixels outside each side of the box, 300 to 400 by 200 to 250.
TEST(OffscreenPixels, GlowIsTintedJustOutsideTheBox) {
    Scene scene(makeArt({{"Main", {clipElement("lit", "Box")}}, {"Box", {rectElement({300, 200, 100, 50})}}}));
    Glow glow;
    glow.color = {0, 255, 0, 255};
    glow.blurX = glow.blurY = 10;
    scene.at({"lit"})->setGlow(glow);
    const auto pixels = renderScreenToPixels(scene.screen);
    ASSERT_FALSE(pixels.empty());
    for (Point p : {Point{297, 225}, Point{403, 225}, Point{350, 197}, Point{350, 253}}) {
        const Pixel got = pixelAt(pixels, int(p.x), int(p.y));
        // The exact strength of the tint is left open. On white a green glow lowers red and blue,
        // so it is enough that green leads both by more than 20.
        EXPECT_TRUE(got.g > got.r + 20 && got.g > got.b + 20)
            << "just outside the box at " << p.x << "," << p.y << ": expected green, got " << describe(got);
    }
}

struct Region {
    int x, y, w, h;
};

// Counts a pixel as ink when its channels add up to less than 480, an average below 160, so the
// faint edges of smoothed letters do not count. Plain red (200 in all) would count too, so use it
// on scenes that hold text alone. The region is cut to the picture first, and one that lies
// outside counts 0.
int darkPixels(const std::vector<std::uint8_t>& rgba, Region r) {
    int count = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kH); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kW); ++x) {
            const Pixel p = pixelAt(rgba, x, y);
            if (p.r + p.g + p.b < 3 * 160) ++count;
        }
    return count;
}

// Subtracting is exact because both counts use the same threshold and the region is cut to the
// picture in both.
int darkPixelsOutside(const std::vector<std::uint8_t>& rgba, Region r) {
    return darkPixels(rgba, {0, 0, kW, kH}) - darkPixels(rgba, r);
}

// The lists add to two checks made on all the cases, ink inside the box and none outside, so both
// may be empty, as in the clipping case.
struct TextCase {
    const char* name;
    ElementDef field;
    std::vector<Region> inked;  // each must hold dark pixels
    std::vector<Region> blank;  // each must hold none
};

// The regions follow from the box, which mostly spans columns 100 to 399. Centred text must fall
// around column 250, hence the region from 230 to 269, and right-aligned text must end near 400,
// hence 360 to 399. The wrapping and newline cases use bands 24 high for text of size 20, one for
// each expected line.
const std::vector<TextCase> kTextCases = {
    {"left_aligned_starts_at_the_left", textElement("t", "Hi", {100, 100, 300, 40}, 24),
     {{100, 100, 40, 40}}, {{200, 100, 200, 40}}},
    {"centred_sits_in_the_middle", textElement("t", "Hi", {100, 100, 300, 40}, 24, TextAlign::Centre),
     {{230, 100, 40, 40}}, {{100, 100, 100, 40}, {300, 100, 100, 40}}},
    {"right_aligned_ends_at_the_right", textElement("t", "Hi", {100, 100, 300, 40}, 24, TextAlign::Right),
     {{360, 100, 40, 40}}, {{100, 100, 200, 40}}},
    {"words_wrap_at_the_box_width", textElement("t", "one two three four", {100, 100, 90, 200}, 20),
     {{100, 100, 90, 24}, {100, 124, 90, 24}, {100, 148, 90, 24}}, {}},
    {"newline_breaks_the_line", textElement("t", "top\nbottom", {100, 100, 300, 100}, 20),
     {{100, 100, 300, 24}, {100, 124, 300, 24}}, {{100, 150, 300, 50}}},
    {"text_is_clipped_to_its_box", textElement("t", "WWWWWWWWWWWWWWWWWWWW\nW\nW\nW\nW", {100, 100, 60, 30}, 24),
     {}, {}},
};

TEST(OffscreenPixels, TextCases) {
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.name);
        Scene scene(makeArt({{"Main", {c.field}}}));
        const auto pixels = renderScreenToPixels(scene.screen);
        ASSERT_FALSE(pixels.empty()) << "no picture (are the DejaVu fonts installed?)";
        const Rect& box = c.field.text.box;
        // The boxes in the table have whole numbers, so the conversion to int loses nothing.
        const Region boxRegion{int(box.x), int(box.y), int(box.w), int(box.h)};
        EXPECT_GT(darkPixels(pixels, boxRegion), 20) << c.name << ": expected text inside its box";
        // Exactly zero, with no allowance: this is what proves the clipping case, whose row of
        // letters is far wider than its 60 pixel box.
        EXPECT_EQ(darkPixelsOutside(pixels, boxRegion), 0) << c.name << ": expected no ink outside the box";
        for (const Region& r : c.inked)
            EXPECT_GT(darkPixels(pixels, r), 5)
                << c.name << ": expected ink in " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        for (const Region& r : c.blank)
            EXPECT_EQ(darkPixels(pixels, r), 0)
                << c.name << ": expected no ink in " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

// Renders the same screen twice, so the second picture also shows that the field's text is read at
// painting time and not fixed when the scene was built.
TEST(OffscreenPixels, TextFollowsSetText) {
    Scene scene(makeArt({{"Main", {textElement("t", "", {100, 100, 300, 40}, 24)}}}));
    EXPECT_EQ(darkPixels(renderScreenToPixels(scene.screen), {0, 0, kW, kH}), 0) << "an empty field shows nothing";
    scene.at({"t"})->setText("Now");
    EXPECT_GT(darkPixels(renderScreenToPixels(scene.screen), {100, 100, 300, 40}), 20) << "the new text shows";
}

// --- the SDL canvas itself, on a picture of its own

struct SoftwareTarget {
    // An RGBA picture in memory with a software renderer drawing into it, for driving SdlCanvas
    // without a window. Both raw pointers are owned here and released by the destructor.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts;
    std::string error;

    SoftwareTarget(int w, int h) {
        // Construction carries on after a failure and leaves the part concerned null; ready() then
        // tells the test, which prints the reason from error or SDL_GetError().
        fonts = FontCache::openDejaVuSans(error);
        // This format puts the bytes in the order red, green, blue, alpha on any byte order, which
        // at() relies on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            SDL_RenderClear(renderer);
        }
    }
    ~SoftwareTarget() {
        // The renderer goes first because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ready() const { return fonts && renderer; }
    Pixel at(int x, int y) {
        // SDL may queue drawing commands; without the flush the surface could still lack what was
        // just drawn.
        SDL_RenderFlush(renderer);
        // Rows are found by the pitch, in bytes, since a surface may pad its rows beyond width *
        // 4.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
};

TEST(SdlCanvas, OutputScaleStretchesEachAxisOnItsOwn) {
    SoftwareTarget target(1600, 480);
    ASSERT_TRUE(target.ready()) << target.error << SDL_GetError();
    // Declared after the target and so destroyed before it, while the renderer and the fonts it
    // was given still exist.
    SdlCanvas canvas(target.renderer, *target.fonts);
    canvas.setOutputScale(2, 1);
    // Stage 100..200 across is output 200..400; the clip rectangle's right edge, stage 150, is output 300.
    canvas.pushClipRect({0, 0, 150, 480});
    // The shape reaches output column 399, so the white at column 300 can only come from the clip
    // rectangle. This shows that both are stretched by the same factor.
    canvas.drawShape(filled(ShapeKind::Rect, {100, 100, 100, 100}, {200, 0, 0, 255}), Affine{}, 1);
    canvas.popClipRect();
    // The vertical scale is 1, so rows keep their stage numbers: 199 is the last red row, and 99
    // and 200 are white.
    const std::vector<Probe> probes = {{200, 150, kRed}, {299, 199, kRed}, {199, 150, kWhite},
                                       {300, 150, kWhite}, {299, 200, kWhite}, {299, 99, kWhite}};
    for (const Probe& probe : probes) {
        const Pixel got = target.at(probe.x, probe.y);
        EXPECT_TRUE(near(got, probe.expected, 2)) << "at " << probe.x << "," << probe.y << ": expected "
                                                  << describe(probe.expected) << ", got " << describe(got);
    }
}

TEST(SdlCanvas, UnchangedTextIsNotRenderedAgain) {
    SoftwareTarget target(800, 480);
    ASSERT_TRUE(target.ready()) << target.error << SDL_GetError();
    SdlCanvas canvas(target.renderer, *target.fonts);
    TextDef def;
    def.box = {10, 10, 200, 30};
    canvas.drawText(def, "same", Affine{}, 1);
    // Alpha is no part of what a cached text is known by; it can be applied when the texture is
    // drawn.
    canvas.drawText(def, "same", Affine{}, 0.5);
    EXPECT_EQ(canvas.textRenders(), 1u) << "the same text at another alpha comes from the cache";
    canvas.drawText(def, "other", Affine{}, 1);
    // From here one field at a time is changed and the changes add up, so each draw differs from
    // the one before in a single respect: two renders after "other", then colour 3, bold 4, size 5
    // and width 6.
    def.color = {255, 0, 0, 255};
    canvas.drawText(def, "other", Affine{}, 1);
    def.bold = true;
    canvas.drawText(def, "other", Affine{}, 1);
    def.size = 20;
    canvas.drawText(def, "other", Affine{}, 1);
    def.box.w = 100;
    canvas.drawText(def, "other", Affine{}, 1);
    EXPECT_EQ(canvas.textRenders(), 6u) << "text, colour, weight, size and wrap width each make a new texture";
    // As many entries as renders: the earlier variants stay in the cache when new ones join them.
    EXPECT_EQ(canvas.cachedTexts(), 6u);
}

TEST(SdlCanvas, TextCacheDropsTheTextsDrawnLongestAgo) {
    SoftwareTarget target(800, 480);
    ASSERT_TRUE(target.ready()) << target.error << SDL_GetError();
    SdlCanvas canvas(target.renderer, *target.fonts);
    TextDef def;
    def.box = {10, 10, 200, 30};
    def.size = 6;
    // More different texts than fit, so at least 100 have to be dropped along the way.
    const std::size_t drawn = SdlCanvas::kTextCacheCapacity + 100;
    for (std::size_t i = 0; i < drawn; ++i) canvas.drawText(def, std::to_string(i), Affine{}, 1);
    // At most the capacity rather than exactly that, which leaves the cache free to drop several
    // entries at once.
    EXPECT_LE(canvas.cachedTexts(), SdlCanvas::kTextCacheCapacity) << "the cache stays within its capacity";
    EXPECT_EQ(canvas.textRenders(), drawn);
    // Checked before "0" is drawn, since that draw adds an entry and could push out others.
    canvas.drawText(def, std::to_string(drawn - 1), Affine{}, 1);
    EXPECT_EQ(canvas.textRenders(), drawn) << "the text drawn last is still cached";
    canvas.drawText(def, "0", Affine{}, 1);
    EXPECT_EQ(canvas.textRenders(), drawn + 1) << "the text drawn first was dropped";
}

// A failed open returns null and puts the reason in error; the first missing file must appear
// there by its full path.
TEST(FontCache, MissingFontIsNamed) {
    std::string error;
    auto fonts = FontCache::open({"/nonexistent/fonts/Regular.ttf", "/nonexistent/fonts/Bold.ttf"}, error);
    EXPECT_EQ(fonts, nullptr);
    EXPECT_NE(error.find("/nonexistent/fonts/Regular.ttf"), std::string::npos)
        << "expected the message to name the missing file, got: " << error;
}

TEST(FontCache, OpensEachSizeOnce) {
    std::string error;
    auto fonts = FontCache::openDejaVuSans(error);
    ASSERT_NE(fonts, nullptr) << error;
    TTF_Font* first = fonts->font(23, false);
    ASSERT_NE(first, nullptr);
    // The same pointer means the same opened font: the cache is keyed by size and weight, and
    // asking again opens nothing new.
    EXPECT_EQ(fonts->font(23, false), first);
    EXPECT_NE(fonts->font(23, true), first) << "bold is a font of its own";
}

// --- PNG files

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The object's address and the test's name keep folders of different tests apart.
        // current_test_info() is null outside a running test, so a TempDir can be made only inside
        // one.
        path = std::filesystem::temp_directory_path() /
               ("latchkey-paint-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An address can come up again in a later run, so a folder left by an earlier one is
        // cleared before use.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code does not throw on a file error, which matters in a
        // destructor.
        std::filesystem::remove_all(path, ignored);
    }
};

// Reads with libpng's simplified interface. Any failure gives an empty vector and leaves width and
// height as the caller set them.
std::vector<std::uint8_t> readPng(const std::filesystem::path& file, int& width, int& height) {
    png_image image{};
    // libpng requires the version to be set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // Asking for RGBA makes libpng convert whatever the file holds to four bytes a pixel. It has
    // to be set before PNG_IMAGE_SIZE, which works out the buffer from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, the same layout as the off-screen
    // pixels, so the two can be compared byte by byte.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(ScreenshotPng, ReadsBackAsTheSamePixels) {
    Scene scene(makeArt({{"Main",
                          {rectElement({100, 100, 200, 100}, {10, 200, 30, 255}),
                           shapeElement(filled(ShapeKind::Ellipse, {400, 100, 100, 100}, {0, 0, 255, 100})),
                           textElement("t", "Screenshot", {100, 300, 300, 40}, 24)}}}));
    TempDir dir;
    const auto file = dir.path / "shot.png";
    std::string error;
    ASSERT_TRUE(renderScreenToPng(scene.screen, file, error)) << error;
    int width = 0, height = 0;
    const auto read = readPng(file, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 480);
    // Renders the screen a second time for comparison, so the test also needs two renderings of an
    // unchanged screen to be identical.
    const auto drawn = renderScreenToPixels(scene.screen);
    ASSERT_EQ(read.size(), drawn.size()) << "expected a whole 800 x 480 RGBA picture";
    EXPECT_TRUE(read == drawn) << "the PNG differs from the off-screen picture";
    std::size_t files = 0;
    // Counts the folder's entries: the picture must be the only one.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left beside the picture";
}

// Taking a screenshot does not create missing folders: the parent must still be absent after the
// failure.
TEST(ScreenshotPng, UnwritablePlaceLeavesNoFile) {
    Scene scene(makeArt({{"Main", {rectElement({0, 0, 10, 10})}}}));
    TempDir dir;
    const auto file = dir.path / "missing-folder" / "shot.png";
    std::string error;
    EXPECT_FALSE(renderScreenToPng(scene.screen, file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << "expected the message to name the file, got: " << error;
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 0u) << "nothing is left behind";
}

// A screenshot replaces a file, never a device, a FIFO or a folder standing at its path (a picture
// renamed over /dev/full once replaced the device node).
TEST(ScreenshotPng, WhatIsNoFileIsNotReplaced) {
    Scene scene(makeArt({{"Main", {rectElement({0, 0, 10, 10})}}}));
    TempDir dir;
    struct Case {
        const char* what;
        // Puts the thing in question at the path. An assertion failing inside it ends only the
        // lambda, not the test.
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a link to a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own name, as what it makes stays in the folder; the final count
        // expects one entry for each case.
        const auto file = dir.path / ("shot" + std::to_string(++n) + ".png");
        c.make(file);
        // Looks at the entry itself. status() would follow the link and report the device, and a
        // link replaced by something else could go unnoticed.
        const auto before = std::filesystem::symlink_status(file).type();
        std::string error;
        EXPECT_FALSE(renderScreenToPng(scene.screen, file, error));
        EXPECT_EQ(error, file.string() + ": is not a regular file; a screenshot replaces only a file");
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before) << "what stood there must stay";
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, cases.size()) << "no temporary file is left behind";
}

}  // namespace
}  // namespace latchkey::platform
