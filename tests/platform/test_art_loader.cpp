// The art loader: good art read into the model (frames, labels, spans, keyframes, templates,
// repeats, masks, colours), the model's own computations, and one table of broken art with the
// exact message each must give. The game refuses broken art, so the messages are the interface.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/art_expr.h"
#include "platform/art_fault.h"
#include "platform/art_json.h"
#include "platform/art_loader.h"

namespace latchkey::platform {
namespace {

namespace fs = std::filesystem;

// One file "a.json" whose main symbol is "Main", with `symbols` as its symbols object.
std::vector<ArtSource> mainFile(const std::string& symbols, const std::string& extra = {}) {
    // The text in `extra` goes between "main" and "symbols", so a caller that passes it must end
    // it with a comma, as the "templates" and "sounds" arguments below do. Left empty, the two
    // keys simply follow each other. The fixed name "a.json" is what the expected messages begin
    // with.
    return {{"a.json", R"j({"main": "Main", )j" + extra + R"j("symbols": )j" + symbols + "}"}};
}

// Returns null after recording the failure, because gtest's ASSERT macros cannot be used in a
// function that returns a value. Callers therefore do their own ASSERT_TRUE(art) before they
// dereference the result. The error text must also be empty when art is given: a load yields one
// or the other.
std::shared_ptr<const ArtLibrary> loadGood(const std::vector<ArtSource>& sources) {
    auto result = loadArtSources(sources);
    EXPECT_TRUE(result.art) << "expected the art to load, got: " << result.error;
    EXPECT_EQ(result.error, "");
    return result.art;
}

// The reference points into the library, so `art` has to outlive it. A missing name does not end
// the test: it records a failure that lists the names the library does hold, which shows at once
// whether a template instance got another name than expected.
const Symbol& symbolOf(const ArtLibrary& art, const std::string& name) {
    const Symbol* symbol = art.find(name);
    if (!symbol) {
        std::string names;
        for (const auto& [n, unused] : art.symbols) names += " " + n;
        ADD_FAILURE() << "expected symbol " << name << ", the library has:" << names;
        static const Symbol kNone;
        return kNone;
    }
    return *symbol;
}

// Gives the first element with the name, in list order. Two elements may share a name when their
// frames do not overlap, so a test that looks one up here should give it a name of its own. When
// there is none, the result is a default element, as in symbolOf.
const ElementDef& elementNamed(const Symbol& symbol, const std::string& name) {
    for (const auto& element : symbol.elements) {
        if (element.name == name) return element;
    }
    ADD_FAILURE() << "expected an element named " << name << " in " << symbol.name;
    static const ElementDef kNone;
    return kNone;
}

// Uses EXPECT for all six fields, so one wrong placement reports each field that is off and not
// just the first. `what` tells the case apart, since the failing line is the same for all callers.
// The doubles are compared with gtest's small rounding tolerance, which interpolated values need.
void expectPlacement(const Placement& got, const Placement& want, const std::string& what) {
    EXPECT_DOUBLE_EQ(got.x, want.x) << what << ": x";
    EXPECT_DOUBLE_EQ(got.y, want.y) << what << ": y";
    EXPECT_DOUBLE_EQ(got.scaleX, want.scaleX) << what << ": scaleX";
    EXPECT_DOUBLE_EQ(got.scaleY, want.scaleY) << what << ": scaleY";
    EXPECT_DOUBLE_EQ(got.alpha, want.alpha) << what << ": alpha";
    EXPECT_EQ(got.visible, want.visible) << what << ": visible";
}

// Compares position and size, not edges: the third and fourth numbers in the expected rectangles
// below are width and height.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_DOUBLE_EQ(got.x, want.x) << what << ": x";
    EXPECT_DOUBLE_EQ(got.y, want.y) << what << ": y";
    EXPECT_DOUBLE_EQ(got.w, want.w) << what << ": w";
    EXPECT_DOUBLE_EQ(got.h, want.h) << what << ": h";
}

// ---- good art ----

TEST(ArtLoader, LabelsAreSortedAndSpansFollowLabelReferences) {
    // The labels are written out of frame order on purpose, and the result must be ordered by
    // frame. They also decide the spans: a label stands for the frames from its own up to the one
    // before the next label, or up to the symbol's last frame when no label follows.
    auto art = loadGood(mainFile(R"j({"Main": {
        "frames": 10,
        "labels": {"a3": 8, "a1": 1, "a2": 4},
        "elements": [
            {"rect": [0, 0, 1, 1], "name": "whole"},
            {"rect": [0, 0, 1, 1], "name": "labelSpan", "frames": "a2"},
            {"rect": [0, 0, 1, 1], "name": "lastLabel", "frames": "a3"},
            {"rect": [0, 0, 1, 1], "name": "labelRange", "frames": ["a1", "a2"]},
            {"rect": [0, 0, 1, 1], "name": "mixed", "frames": [2, "a3"]},
            {"rect": [0, 0, 1, 1], "name": "single", "frames": 5},
            {"rect": [0, 0, 1, 1], "name": "numbers", "frames": [3, 6]}
        ]}})j"));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->mainSymbol, "Main");
    const Symbol& main = symbolOf(*art, "Main");
    EXPECT_EQ(main.frameCount, 10);
    EXPECT_EQ(main.file, "a.json");
    const std::vector<std::pair<int, std::string>> labels{{1, "a1"}, {4, "a2"}, {8, "a3"}};
    EXPECT_EQ(main.labels, labels);

    // With labels on frames 1, 4 and 8 of 10, "a2" alone covers 4 to 7 and "a3" covers 8 to 10. In
    // a pair, a label gives its first frame as the start and its last frame as the end: ["a1",
    // "a2"] runs from 1 to 7, and [2, "a3"] from 2 to 10. Without "frames" the element covers the
    // whole symbol.
    struct SpanCase {
        const char* name;
        int first, last;
    };
    for (const SpanCase& c : std::vector<SpanCase>{{"whole", 1, 10},
                                                   {"labelSpan", 4, 7},
                                                   {"lastLabel", 8, 10},
                                                   {"labelRange", 1, 7},
                                                   {"mixed", 2, 10},
                                                   {"single", 5, 5},
                                                   {"numbers", 3, 6}}) {
        const ElementDef& e = elementNamed(main, c.name);
        EXPECT_EQ(e.firstFrame, c.first) << c.name << ": first frame";
        EXPECT_EQ(e.lastFrame, c.last) << c.name << ": last frame";
        // None of these elements gives "keys", yet each must have one keyframe made from its own
        // placement. ASSERT is needed because keys[0] is read next.
        ASSERT_EQ(e.keys.size(), 1u) << c.name;
        EXPECT_EQ(e.keys[0].frame, c.first) << c.name << ": the first keyframe stands on the first frame";
    }
}

TEST(ArtLoader, LabelLookups) {
    // Built by hand, without the loader, so that the lookups are tested on their own.
    Symbol symbol;
    symbol.frameCount = 10;
    symbol.labels = {{2, "a1"}, {5, "a2"}, {9, "end"}};
    struct LabelCase {
        int frame;
        const char* label;
    };
    // labelAt gives the label in force on a frame, which is the nearest one at or before it: frame
    // 4 still belongs to "a1" because "a2" starts on 5, and frame 10 belongs to "end" from 9.
    // Frame 1 comes before the first label and gives an empty text.
    for (const LabelCase& c :
         std::vector<LabelCase>{{1, ""}, {2, "a1"}, {4, "a1"}, {5, "a2"}, {8, "a2"}, {10, "end"}}) {
        EXPECT_EQ(symbol.labelAt(c.frame), c.label) << "label at frame " << c.frame;
    }
    // The other direction is exact: frameOfLabel gives the frame the label stands on, and nullopt
    // for a name the symbol lacks, so a caller can tell a missing label from a real frame.
    EXPECT_EQ(symbol.frameOfLabel("a2"), 5);
    EXPECT_EQ(symbol.frameOfLabel("end"), 9);
    EXPECT_EQ(symbol.frameOfLabel("a3"), std::nullopt);
}

TEST(ArtLoader, LabelListFormWithRepeat) {
    // Labels can also be a list of [name, frame] pairs, which leaves room for a repeat among them.
    // With s from 1 to 3, "a${s}" and "=s * 10" give a1 on 10, a2 on 20 and a3 on 30, the last of
    // the symbol's 30 frames.
    auto art = loadGood(mainFile(R"j({"Main": {
        "frames": 30,
        "labels": [["intro", 1], {"repeat": {"var": "s", "from": 1, "to": 3}, "element": ["a${s}", "=s * 10"]}]
        }})j"));
    ASSERT_TRUE(art);
    const std::vector<std::pair<int, std::string>> labels{{1, "intro"}, {10, "a1"}, {20, "a2"}, {30, "a3"}};
    EXPECT_EQ(symbolOf(*art, "Main").labels, labels);
}

TEST(ArtLoader, KeyframesInterpolateBetweenTweenedKeys) {
    auto art = loadGood(mainFile(R"j({"Main": {
        "frames": 20,
        "labels": {"a1": 1, "a2": 11},
        "elements": [
            {"clip": "Dot", "name": "mover", "at": [5, 5],
             "keys": [{"frame": 1, "at": [0, 0], "alpha": 0, "tween": true},
                      {"frame": "a2", "at": [100, 50], "scale": 2, "alpha": 1},
                      {"frame": 15, "at": [200, 50], "scale": [3, 4], "visible": false}]},
            {"clip": "Dot", "name": "stepper", "frames": [1, 10], "tween": true, "scale": 2,
             "keys": [{"frame": 5, "at": [40, 0], "visible": false, "tween": true}, {"frame": 10, "at": [90, 10]}]}
        ]},
        "Dot": {"elements": [{"ellipse": [0, 0, 4, 4], "fill": "#000"}]}})j"));
    ASSERT_TRUE(art);
    const Symbol& main = symbolOf(*art, "Main");
    const ElementDef& mover = elementNamed(main, "mover");
    EXPECT_EQ(mover.kind, ElementKind::Clip);
    EXPECT_EQ(mover.symbol, "Dot");
    // Three keys, not four: the key written for frame 1 is merged into the one the element makes
    // for itself, so the element's own "at" of [5, 5] shows on no frame.
    ASSERT_EQ(mover.keys.size(), 3u);
    EXPECT_TRUE(mover.animated());
    // The numbers of `want` stand in the order x, y, scaleX, scaleY, alpha, visible.
    struct AtCase {
        int frame;
        Placement want;
    };
    // A key at the first frame refines the element's own first keyframe; later keys inherit what they omit.
    for (const AtCase& c : std::vector<AtCase>{{1, {0, 0, 1, 1, 0, true}},
                                               {6, {50, 25, 1.5, 1.5, 0.5, true}},
                                               {11, {100, 50, 2, 2, 1, true}},
                                               {13, {100, 50, 2, 2, 1, true}},  // not tweened: holds
                                               {15, {200, 50, 3, 4, 1, false}},
                                               {20, {200, 50, 3, 4, 1, false}}}) {
        // Frame 6 is 5 of the 10 frames from key 1 to key 11, so everything is halfway: x 50, y
        // 25, scale 1.5, alpha 0.5. The key on 11 has no tween, so 13 still shows its values. The
        // key on 15 omits alpha and keeps the 1 of the key before it, and after the last key its
        // placement holds up to frame 20.
        expectPlacement(mover.placementAt(c.frame), c.want, "mover at frame " + std::to_string(c.frame));
    }
    const ElementDef& stepper = elementNamed(main, "stepper");
    // The element's own first keyframe on frame 1, with scale 2 and the default position, plus the
    // written ones on 5 and 10. Those two give no scale and inherit the 2.
    ASSERT_EQ(stepper.keys.size(), 3u);
    EXPECT_TRUE(stepper.keys[0].tween) << "\"tween\" on the element marks its first keyframe";
    // Frame 3 is halfway from 1 to 5, so x is 20. Frame 8 is 3/5 of the way from 5 to 10: x is 40
    // + 0.6 * 50 = 70 and y is 0.6 * 10 = 6. Visibility is not blended: frame 3 is still visible
    // although the next key hides the element, and the key on 10 omits it and so inherits false.
    for (const AtCase& c : std::vector<AtCase>{{3, {20, 0, 2, 2, 1, true}},
                                               {5, {40, 0, 2, 2, 1, false}},
                                               {8, {70, 6, 2, 2, 1, false}},  // visibility of the key before
                                               {10, {90, 10, 2, 2, 1, false}}}) {
        expectPlacement(stepper.placementAt(c.frame), c.want, "stepper at frame " + std::to_string(c.frame));
    }
}

TEST(ArtLoader, PlacementOfHandMadeKeys) {
    ElementDef def;
    def.firstFrame = 3;
    def.lastFrame = 9;
    // An element without keyframes has the default placement, not an error.
    expectPlacement(def.placementAt(4), Placement{}, "no keys");
    // Two keys, on frames 3 and 7, the first one tweened. Frame 4 is 1/4 of the way, so x is 10 +
    // 40 / 4 = 20 and alpha is 1 - 1/4 = 0.75. Frames before the first key take its placement, and
    // frames after the last key take that one's.
    def.keys = {{3, {10, 10, 1, 1, 1, true}, true}, {7, {50, 10, 1, 1, 0, true}, false}};
    expectPlacement(def.placementAt(2), {10, 10, 1, 1, 1, true}, "before the first key");
    expectPlacement(def.placementAt(4), {20, 10, 1, 1, 0.75, true}, "a quarter of the way");
    expectPlacement(def.placementAt(9), {50, 10, 1, 1, 0, true}, "after the last key");
    // What remains is a single key that is marked as tweened but has no key after it to move
    // towards. Its placement must hold, without a read past the end of the list.
    def.keys.pop_back();
    expectPlacement(def.placementAt(6), {10, 10, 1, 1, 1, true}, "a tweened last key holds");
}

TEST(ArtLoader, TemplatesFillDefaultsAndShareInstances) {
    // The uses of Card differ in one thing at a time: the same argument twice, no arguments,
    // arguments that repeat the defaults (100.0 for 100), and a symbol that is itself an instance
    // of the template under a name of its own. The checks below tell which of them come down to
    // the same symbol.
    auto art = loadGood(mainFile(R"j({"Main": {"elements": [
            {"use": "Card", "args": {"label": "Play"}, "name": "play_btn", "at": [10, 20]},
            {"use": "Card", "args": {"label": "Play"}, "name": "again_btn", "frames": 1},
            {"use": "Card", "name": "plain"},
            {"use": "Card", "args": {"label": "A", "w": 100.0}, "name": "explicitDefaults"},
            {"clip": "Card7", "name": "seven"}
        ]},
        "Card7": {"template": "Card", "args": {"w": 7, "label": "Seven"}}})j",
                                 R"j("templates": {"Card": {
            "params": {"w": 100, "label": "A", "fill": "#ff0000", "big": "=2 * 20"},
            "symbol": {"frames": 2, "elements": [
                {"rect": [0, 0, "$w", "$big"], "fill": "$fill"},
                {"text": "$label", "name": "caption", "box": [0, 0, "$w", 20], "align": "centre"},
                {"text": "${label}: ${w}px", "name": "info", "box": [0, 20, "=w * 2", 20]}
            ]}}}, )j"));
    ASSERT_TRUE(art);
    const Symbol& main = symbolOf(*art, "Main");
    const ElementDef& play = elementNamed(main, "play_btn");
    EXPECT_EQ(play.kind, ElementKind::Clip);
    // A symbol made by "use" is named after the template and the arguments that differ from its
    // defaults. That name is also how equal uses find the same symbol, so a change to its form
    // shows in these tests and in messages that name such a symbol.
    EXPECT_EQ(play.symbol, "Card(label=Play)");
    expectPlacement(play.placementAt(1), {10, 20, 1, 1, 1, true}, "play_btn");
    EXPECT_EQ(elementNamed(main, "again_btn").symbol, "Card(label=Play)") << "identical uses share one symbol";
    EXPECT_EQ(elementNamed(main, "plain").symbol, "Card()");
    EXPECT_EQ(elementNamed(main, "explicitDefaults").symbol, "Card()") << "arguments equal to the defaults";
    // An instance defined among the symbols keeps the name it was given, and a plain "clip" can
    // place it.
    EXPECT_EQ(elementNamed(main, "seven").symbol, "Card7");

    const Symbol& playCard = symbolOf(*art, "Card(label=Play)");
    EXPECT_EQ(playCard.frameCount, 2);
    ASSERT_EQ(playCard.elements.size(), 3u);
    const ShapeDef& back = playCard.elements[0].shape;
    EXPECT_EQ(back.kind, ShapeKind::Rect);
    // "$w" takes the default 100. The default of "big" is itself an expression, "=2 * 20", so the
    // parameter arrives as the number 40 and not as text.
    expectRect(back.box, {0, 0, 100, 40}, "default width, computed default height");
    EXPECT_EQ(back.fill, (Color{255, 0, 0, 255}));
    EXPECT_EQ(elementNamed(playCard, "caption").text.text, "Play");
    EXPECT_EQ(elementNamed(playCard, "caption").text.align, TextAlign::Centre);
    // Inside a text, ${...} puts in the value as it prints: label "Play" and w 100 give "Play:
    // 100px". The width of the box comes from "=w * 2", so 200.
    EXPECT_EQ(elementNamed(playCard, "info").text.text, "Play: 100px");
    expectRect(elementNamed(playCard, "info").text.box, {0, 20, 200, 20}, "info box");

    const Symbol& seven = symbolOf(*art, "Card7");
    EXPECT_EQ(elementNamed(seven, "caption").text.text, "Seven");
    EXPECT_EQ(elementNamed(seven, "info").text.text, "Seven: 7px");
    EXPECT_EQ(elementNamed(symbolOf(*art, "Card()"), "caption").text.text, "A");
}

TEST(ArtLoader, RepeatsExpandWithExpressionsAndNames) {
    auto art = loadGood(mainFile(R"j({"Main": {"frames": 3, "elements": [
            {"rect": [0, 0, 800, 480], "name": "bg"},
            {"repeat": {"var": "i", "from": 1, "to": 5},
             "element": {"rect": ["=(i - 1) * 30 + 10", "=-i", 20, "=i % 2 + 1"], "name": "slot_${i}"}},
            {"repeat": {"var": "r", "from": 0, "to": 1},
             "element": {"repeat": {"var": "c", "from": 1, "to": "=1 + 2"},
                         "element": {"text": "${r}/${c}", "name": "cell${r}_${c}", "box": [0, 0, 1, 1],
                                     "frames": "=r + 1"}}},
            {"repeat": {"var": "i", "from": 3, "to": 2}, "element": {"rect": [0, 0, 1, 1]}},
            {"text": "$$5 ==x $", "name": "dollar", "box": [0, 0, 1, 1]},
            {"text": "==1+1", "name": "equals", "box": [0, 0, 1, 1]},
            {"use": "Wheel", "args": {"n": 4}, "name": "wheel"},
            {"polygon": [{"repeat": {"var": "p", "from": 0, "to": 3}, "element": ["=p * 10", "=p % 2 * 5"]}],
             "name": "zigzag",
             "keys": [{"repeat": {"var": "f", "from": 2, "to": 3}, "element": {"frame": "$f", "at": ["$f", 0]}}]}
        ]}})j",
                                 R"j("templates": {"Wheel": {"params": {"n": 2, "step": 0.5}, "symbol": {
            "frames": "$n",
            "elements": [{"repeat": {"var": "k", "from": 1, "to": "$n"},
                          "element": {"text": "${k} of ${n} at ${step}", "name": "face${k}", "frames": "$k",
                                      "box": ["=k * step", 0, 10, 10]}}]}}}, )j"));
    ASSERT_TRUE(art);
    const Symbol& main = symbolOf(*art, "Main");
    // In order: the background, five slots, two rows of three cells, nothing from the repeat that
    // runs from 3 to 2, and then dollar, equals, wheel and zigzag, 16 in all. A repeat whose end
    // lies before its start is thus empty and not a fault.
    ASSERT_EQ(main.elements.size(), 1u + 5u + 6u + 0u + 4u);
    for (int i = 1; i <= 5; ++i) {
        const ElementDef& slot = elementNamed(main, "slot_" + std::to_string(i));
        // For i = 3 the rectangle is x 2 * 30 + 10 = 70, y -3, width 20 and height 3 % 2 + 1 = 2.
        // The same sums are done here in C++, so the loader's arithmetic is checked for all five
        // slots.
        expectRect(slot.shape.box, {(i - 1) * 30.0 + 10, -1.0 * i, 20, i % 2 + 1.0}, "slot_" + std::to_string(i));
    }
    EXPECT_EQ(main.elements[1].name, "slot_1") << "repeated elements stand where the repeat stands, in order";
    for (int r = 0; r <= 1; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const std::string name = "cell" + std::to_string(r) + "_" + std::to_string(c);
            const ElementDef& cell = elementNamed(main, name);
            EXPECT_EQ(cell.kind, ElementKind::Text) << name;
            EXPECT_EQ(cell.text.text, std::to_string(r) + "/" + std::to_string(c)) << name;
            // The inner repeat's element reads the outer variable too: "=r + 1" puts row 0 on
            // frame 1 and row 1 on frame 2.
            EXPECT_EQ(cell.firstFrame, r + 1) << name;
        }
    }
    // "$$" gives one "$", while a "$" that starts no name and an "==" inside the text stay as
    // written.
    EXPECT_EQ(elementNamed(main, "dollar").text.text, "$5 ==x $");
    // A text that starts with "=" would be an expression, so a doubled "==" at the start gives a
    // plain "=" and the rest is not computed: the result is "=1+1" and not 2.
    EXPECT_EQ(elementNamed(main, "equals").text.text, "=1+1");
    EXPECT_EQ(elementNamed(main, "wheel").symbol, "Wheel(n=4)");
    const ElementDef& zigzag = elementNamed(main, "zigzag");
    ASSERT_EQ(zigzag.shape.points.size(), 4u) << "a repeat in a list of points";
    // The last point has p = 3: x is 3 * 10 = 30 and y is 3 % 2 * 5 = 5, since % and * have the
    // same rank and go from left to right.
    EXPECT_DOUBLE_EQ(zigzag.shape.points[3].x, 30);
    EXPECT_DOUBLE_EQ(zigzag.shape.points[3].y, 5);
    // The repeat gives the keys for frames 2 and 3, and the element's own keyframe on frame 1
    // comes before them, so keys[2] is the one where f is 3.
    ASSERT_EQ(zigzag.keys.size(), 3u) << "a repeat in a list of keys";
    EXPECT_EQ(zigzag.keys[2].frame, 3);
    EXPECT_DOUBLE_EQ(zigzag.keys[2].at.x, 3);

    const Symbol& wheel = symbolOf(*art, "Wheel(n=4)");
    // "$n" as the whole value gives a number, so a parameter can be used where a frame count is
    // expected; a quoted number such as "3" is refused there (see wrong_type_frames).
    EXPECT_EQ(wheel.frameCount, 4);
    ASSERT_EQ(wheel.elements.size(), 4u);
    const ElementDef& face3 = elementNamed(wheel, "face3");
    EXPECT_EQ(face3.text.text, "3 of 4 at 0.5") << "whole numbers print without \".0\", others in full";
    EXPECT_EQ(face3.firstFrame, 3);
    EXPECT_EQ(face3.lastFrame, 3);
    // The left edge is "=k * step", 3 * 0.5 = 1.5.
    expectRect(face3.text.box, {1.5, 0, 10, 10}, "face3 box");
}

TEST(ArtLoader, ShapesMasksAndColours) {
    auto art = loadGood(mainFile(R"j({"Main": {"elements": [
            {"rect": [10, 20, 30, 40], "name": "short", "fill": "#abc"},
            {"rect": [10, 20, 30, 40], "name": "stroked", "fill": "#102030", "stroke": "#11223344", "strokeWidth": 4},
            {"roundRect": [0, 0, 50, 20], "name": "round", "radius": 8},
            {"ellipse": [5, 5, 10, 10], "name": "ring", "stroke": "#fff"},
            {"polygon": [[0, 10], [20, -5], [40, 30]], "name": "tri", "fill": "#00ff00"},
            {"line": [[0, 0], [100, 0]], "name": "rule", "strokeWidth": 2},
            {"text": "Hi", "name": "hello", "box": [0, 0, 100, 30], "size": 20, "bold": true, "align": "right"},
            {"clip": "Box", "name": "masked", "mask": [0, 0, 60, 60], "at": [3, 4]}
        ]},
        "Box": {"elements": [{"rect": [0, 0, 100, 100], "fill": "#000000"}]}})j"));
    ASSERT_TRUE(art);
    const Symbol& main = symbolOf(*art, "Main");

    const ShapeDef& shortFill = elementNamed(main, "short").shape;
    // In the short form each digit is doubled, so "#abc" means "#aabbcc", and a colour without an
    // alpha part is opaque.
    EXPECT_EQ(shortFill.fill, (Color{0xaa, 0xbb, 0xcc, 255}));
    EXPECT_FALSE(shortFill.stroke) << "a missing stroke means none";
    expectRect(shortFill.bounds(), {10, 20, 30, 40}, "unstroked rect bounds");

    const ShapeDef& stroked = elementNamed(main, "stroked").shape;
    EXPECT_EQ(stroked.fill, (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(stroked.stroke, (Color{0x11, 0x22, 0x33, 0x44}));
    // bounds() takes in the stroke, half of which lies outside the box. A width of 4 adds 2 on
    // each side: x goes from 10 to 8, y from 20 to 18, and the size from 30 by 40 to 34 by 44.
    expectRect(stroked.bounds(), {8, 18, 34, 44}, "stroked rect bounds");

    const ShapeDef& round = elementNamed(main, "round").shape;
    EXPECT_EQ(round.kind, ShapeKind::RoundRect);
    EXPECT_DOUBLE_EQ(round.radius, 8);
    EXPECT_FALSE(round.fill) << "a missing fill on a closed shape means no fill";

    const ShapeDef& ring = elementNamed(main, "ring").shape;
    EXPECT_EQ(ring.kind, ShapeKind::Ellipse);
    // "strokeWidth" is not given but "stroke" is, so the default width of 1 adds half a unit on
    // each side: 5 becomes 4.5 and 10 becomes 11.
    expectRect(ring.bounds(), {4.5, 4.5, 11, 11}, "ellipse with the default stroke width 1");

    const ShapeDef& tri = elementNamed(main, "tri").shape;
    EXPECT_EQ(tri.kind, ShapeKind::Polygon);
    ASSERT_EQ(tri.points.size(), 3u);
    // The points span x from 0 to 40 and y from -5 to 30, so the height is 35. There is no stroke,
    // and nothing is added.
    expectRect(tri.bounds(), {0, -5, 40, 35}, "polygon bounds from its points");

    const ShapeDef& rule = elementNamed(main, "rule").shape;
    EXPECT_EQ(rule.kind, ShapeKind::Line);
    EXPECT_EQ(rule.stroke, (Color{0, 0, 0, 255})) << "a line strokes black unless told";
    // A flat line has no height of its own, so the stroke of 2 gives it: y from -1 to 1, and x
    // from -1 to 101, which is 102 wide.
    expectRect(rule.bounds(), {-1, -1, 102, 2}, "line bounds with half the stroke on each side");

    const ElementDef& hello = elementNamed(main, "hello");
    EXPECT_EQ(hello.kind, ElementKind::Text);
    EXPECT_EQ(hello.text.color, (Color{0, 0, 0, 255})) << "texts default to black";
    EXPECT_DOUBLE_EQ(hello.text.size, 20);
    EXPECT_TRUE(hello.text.bold);
    EXPECT_EQ(hello.text.align, TextAlign::Right);

    const ElementDef& masked = elementNamed(main, "masked");
    // The mask is an optional, so it has to be checked before the next line reads it. It keeps the
    // numbers as written: the element's "at" of [3, 4] is not added to it.
    ASSERT_TRUE(masked.mask);
    expectRect(*masked.mask, {0, 0, 60, 60}, "mask");
    expectPlacement(masked.placementAt(1), {3, 4, 1, 1, 1, true}, "masked clip");
    EXPECT_FALSE(elementNamed(main, "short").mask);
}

TEST(ArtLoader, FilesShareOneNamespaceAndSoundsHaveDefaults) {
    // Given out of order: files load in sorted name order, whatever order they come in.
    auto art = loadGood({
        {"rooms/b.json", R"j({"symbols": {"Room": {"elements": [{"use": "Knob", "name": "knob"}]}}})j"},
        {"a.json", R"j({"main": "Main", "sounds": {"Button": {"frequency": 440}, "Click": {}},
                        "symbols": {"Main": {"elements": [{"clip": "Room", "name": "room"}]}}})j"},
        {"rooms/c.json", R"j({"templates": {"Knob": {"symbol": {"elements": [{"ellipse": [0, 0, 9, 9]}]}}}})j"},
    });
    // Loading at all shows that references are resolved across files, whatever their order: a.json
    // places Room from rooms/b.json, which in turn uses a template from rooms/c.json, a file that
    // sorts after it.
    ASSERT_TRUE(art);
    EXPECT_EQ(symbolOf(*art, "Room").file, "rooms/b.json");
    EXPECT_EQ(elementNamed(symbolOf(*art, "Room"), "knob").symbol, "Knob()");
    // The symbol made from a template belongs to the file that defines the template, not to the
    // one that uses it, so a message about its body points to where the body is written.
    EXPECT_EQ(symbolOf(*art, "Knob()").file, "rooms/c.json");
    ASSERT_EQ(art->sounds.size(), 2u);
    // A sound may give some of its fields and leave the rest to the defaults: Button sets its
    // frequency and gets 60 ms, and Click, an empty object, gets a volume of 0.4.
    EXPECT_DOUBLE_EQ(art->sounds.at("Button").frequency, 440);
    EXPECT_EQ(art->sounds.at("Button").durationMs, 60);
    EXPECT_DOUBLE_EQ(art->sounds.at("Click").volume, 0.4);
}

TEST(ArtLoader, AutoplayAndAByteOrderMark) {
    // The three bytes before the text are the UTF-8 byte order mark, which some editors write. The
    // reader must skip them and not report an unexpected value. The symbol has no "elements" key,
    // which means an empty list.
    auto art = loadGood({{"a.json",
                          "\xEF\xBB\xBF"
                          R"j({"main": "Main", "symbols": {"Main": {"frames": 4, "autoplay": true}}})j"}});
    ASSERT_TRUE(art);
    EXPECT_TRUE(symbolOf(*art, "Main").autoplay);
    EXPECT_TRUE(symbolOf(*art, "Main").elements.empty());
}

// ---- broken art: one row per fault, with the exact message ----

struct BrokenCase {
    // Names the row in a failure, since the rows all fail on the same line of the test.
    const char* name;
    std::vector<ArtSource> sources;
    std::string expected;
};

// A fragment, not a whole object: one entry of a symbols object. The caller puts a comma before it
// and closes the object after it.
const std::string kDot = R"j("Dot": {"elements": [{"rect": [0, 0, 1, 1]}]})j";

// A new row should hold a single fault. The expected text shows the path to it: file, symbol,
// element counted from 1, then the element's name in parentheses if it has one. In a repeat the
// variable's value comes in brackets: for division_by_zero, "=10 / (i - 3)" works for 1 and 2 and
// fails on the third round, so the message says element 2 [i=3] (slot_3), where 2 is the place of
// the repeat in the list as written.
std::vector<BrokenCase> brokenCases() {
    // Some rows pin a rule beyond the wording. A template that nothing places is still checked,
    // with its defaults, as Button(). The limit of 1000 items counts nested repeats together: 40 *
    // 40 = 1600 is refused. When a name clashes with several elements, the message names the first
    // in list order, so element 4 on frames 2 to 9 is reported against element 1 on frame 5, not
    // against element 2 on frame 2.
    return {
        {"json_syntax",
         {{"a.json", "{\"main\": \"Main\",\n  \"symbols\": {\"Main\": {]}}"}},
         "a.json: line 2, column 24: expected a key in double quotes, found ']'"},
        {"json_unclosed",
         {{"a.json", R"j({"main": "Main", "symbols": {)j"}},
         "a.json: line 1, column 30: expected a key in double quotes, found the end of the file"},
        {"json_duplicate_key",
         {{"a.json", R"j({"main": "Main", "symbols": {"Main": {}, "Main": {}}})j"}},
         "a.json: line 1, column 42: the key \"Main\" is given twice"},
        {"not_utf8", {{"a.json", "{\"main\": \"M\xe9in\"}"}}, "a.json: line 1, column 12: not UTF-8 text"},
        {"top_level_not_object", {{"a.json", "[1, 2]"}}, "a.json: the top level must be an object"},
        {"unknown_top_level_key",
         {{"a.json", R"j({"main": "Main", "symbol": {}})j"}},
         "a.json: unknown key \"symbol\" at the top level"},
        {"unknown_symbol_key", mainFile(R"j({"Main": {"frame": 3}})j"),
         "a.json: symbol Main: unknown key \"frame\" for a symbol"},
        {"unknown_element_key", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "fil": "#fff"}]}})j"),
         "a.json: symbol Main: element 1: unknown key \"fil\" for a rect"},
        {"key_of_another_kind",
         mainFile(R"j({"Main": {"elements": [{"text": "x", "name": "t", "box": [0, 0, 1, 1], "fill": "#fff"}]}})j"),
         "a.json: symbol Main: element 1 (t): unknown key \"fill\" for a text"},
        {"wrong_type_frames", mainFile(R"j({"Main": {"frames": "3"}})j"),
         "a.json: symbol Main: \"frames\" must be a whole number"},
        {"wrong_type_at", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "at": 5}]}})j"),
         "a.json: symbol Main: element 1: \"at\" must be [x, y]"},
        {"frames_below_one", mainFile(R"j({"Main": {"frames": 0}})j"),
         "a.json: symbol Main: \"frames\" must be from 1 to 100000, not 0"},
        {"label_out_of_range", mainFile(R"j({"Main": {"frames": 4, "labels": {"a1": 1, "a3": 5}}})j"),
         "a.json: symbol Main: label \"a3\" is on frame 5, outside the symbol's frames 1-4"},
        {"two_labels_on_a_frame", mainFile(R"j({"Main": {"frames": 4, "labels": {"a1": 2, "b1": 2}}})j"),
         "a.json: symbol Main: labels \"a1\" and \"b1\" are both on frame 2"},
        {"duplicate_label", mainFile(R"j({"Main": {"frames": 4, "labels": [["a1", 1], ["a1", 3]]}})j"),
         "a.json: symbol Main: label \"a1\" is given twice"},
        {"span_outside_frames",
         mainFile(R"j({"Main": {"frames": 4, "elements": [{"rect": [0, 0, 1, 1], "frames": [2, 7]}]}})j"),
         "a.json: symbol Main: element 1: frame 7 in \"frames\" is outside the symbol's frames 1-4"},
        {"span_reversed",
         mainFile(R"j({"Main": {"frames": 4, "elements": [{"rect": [0, 0, 1, 1], "frames": [3, 2]}]}})j"),
         "a.json: symbol Main: element 1: \"frames\" run backwards, from 3 to 2"},
        {"unknown_label_reference",
         mainFile(R"j({"Main": {"frames": 4, "labels": {"a1": 1},
                     "elements": [{"rect": [0, 0, 1, 1]}, {"clip": "Dot", "name": "btn", "frames": "a9"}]}, )j" +
                  kDot + "}"),
         "a.json: symbol Main: element 2 (btn): unknown label \"a9\" in \"frames\""},
        {"key_outside_span", mainFile(R"j({"Main": {"frames": 5, "elements": [{"rect": [0, 0, 1, 1], "frames": [1, 3],
                     "keys": [{"frame": 4, "at": [1, 1]}]}]}})j"),
         "a.json: symbol Main: element 1: key 1: frame 4 is outside the element's frames 1-3"},
        {"keys_not_sorted", mainFile(R"j({"Main": {"frames": 5, "elements": [{"rect": [0, 0, 1, 1],
                     "keys": [{"frame": 3, "at": [1, 1]}, {"frame": 2, "at": [2, 2]}]}]}})j"),
         "a.json: symbol Main: element 1: key 2: frame 2 comes before frame 3 of the keyframe before it (keys must be "
         "sorted)"},
        {"key_duplicated",
         mainFile(R"j({"Main": {"frames": 5, "labels": {"a1": 1, "a2": 3}, "elements": [{"rect": [0, 0, 1, 1],
                     "keys": [{"frame": 3, "at": [1, 1]}, {"frame": "a2", "at": [2, 2]}]}]}})j"),
         "a.json: symbol Main: element 1: key 2: frame 3 is given twice"},
        {"unknown_symbol", mainFile(R"j({"Main": {"elements": [{"clip": "Dor", "name": "door"}]}})j"),
         "a.json: symbol Main: element 1 (door): unknown symbol \"Dor\""},
        {"clip_names_a_template",
         mainFile(R"j({"Main": {"elements": [{"clip": "Knob"}]}})j", R"j("templates": {"Knob": {"symbol": {}}}, )j"),
         "a.json: symbol Main: element 1: unknown symbol \"Knob\" (Knob is a template: place it with \"use\")"},
        {"unknown_template", mainFile(R"j({"Main": {"elements": [{"use": "Buton"}]}})j"),
         "a.json: symbol Main: element 1: unknown template \"Buton\""},
        {"recursion_direct", mainFile(R"j({"Main": {"elements": [{"clip": "Main"}]}})j"),
         "a.json: symbol Main: element 1: symbol Main contains itself (Main > Main)"},
        {"recursion_through_a_chain", mainFile(R"j({"Main": {"elements": [{"clip": "A"}]},
                      "A": {"elements": [{"rect": [0, 0, 1, 1]}, {"clip": "B", "name": "b"}]},
                      "B": {"elements": [{"clip": "A", "name": "back"}]}})j"),
         "a.json: symbol B: element 1 (back): symbol A contains itself (A > B > A)"},
        {"recursion_through_a_template",
         mainFile(
             R"j({"Main": {"elements": [{"use": "Frame"}]},
                 "Inner": {"elements": [{"use": "Frame", "args": {"n": 2}}]}})j",
             R"j("templates": {"Frame": {"params": {"n": 1}, "symbol": {"elements": [{"clip": "Inner"}]}}}, )j"),
         "a.json: symbol Inner: element 1: template Frame uses itself (Frame > Frame)"},
        {"bad_colour", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "fill": "#12345"}]}})j"),
         "a.json: symbol Main: element 1: bad colour \"#12345\" in \"fill\" (expected #rgb, #rrggbb or #rrggbbaa)"},
        {"bad_colour_digits",
         mainFile(R"j({"Main": {"elements": [{"text": "x", "box": [0, 0, 1, 1], "color": "#ggg"}]}})j"),
         "a.json: symbol Main: element 1: bad colour \"#ggg\" in \"color\" (expected #rgb, #rrggbb or #rrggbbaa)"},
        {"text_taller_than_the_stage",
         mainFile(R"j({"Main": {"elements": [{"text": "W", "box": [0, 0, 100, 30], "size": 10000}]}})j"),
         "a.json: symbol Main: element 1: \"size\" must be at most 480 (the stage's height)"},
        {"negative_size", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, -5, 1]}]}})j"),
         "a.json: symbol Main: element 1: \"rect\" has a negative size"},
        {"negative_mask", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 5, 1], "mask": [0, 0, 5, -1]}]}})j"),
         "a.json: symbol Main: element 1: \"mask\" has a negative size"},
        {"polygon_too_few_points", mainFile(R"j({"Main": {"elements": [{"polygon": [[0, 0], [1, 1]]}]}})j"),
         "a.json: symbol Main: element 1: a polygon needs at least 3 points, not 2"},
        {"line_too_few_points", mainFile(R"j({"Main": {"elements": [{"line": [[0, 0]]}]}})j"),
         "a.json: symbol Main: element 1: a line needs at least 2 points, not 1"},
        {"unknown_expression_name", mainFile(R"j({"Main": {"elements": [{"repeat": {"var": "i", "from": 1, "to": 2},
                     "element": {"rect": ["=j * 10", 0, 1, 1]}}]}})j"),
         "a.json: symbol Main: element 1 [i=1]: unknown name \"j\" in \"=j * 10\""},
        {"unknown_text_name", mainFile(R"j({"Main": {"elements": [{"text": "Hi ${who}", "box": [0, 0, 1, 1]}]}})j"),
         "a.json: symbol Main: element 1: unknown name \"who\" in \"Hi ${who}\""},
        {"division_by_zero",
         mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1]}, {"repeat": {"var": "i", "from": 1, "to": 3},
                     "element": {"rect": ["=10 / (i - 3)", 0, 1, 1], "name": "slot_${i}"}}]}})j"),
         "a.json: symbol Main: element 2 [i=3] (slot_3): division by zero in \"=10 / (i - 3)\""},
        {"bad_expression", mainFile(R"j({"Main": {"elements": [{"rect": ["=(1 + 2", 0, 1, 1]}]}})j"),
         "a.json: symbol Main: element 1: bad expression \"=(1 + 2\": expected \")\", found end at column 8"},
        {"repeat_not_integer",
         mainFile(
             R"j({"Main": {"elements": [{"repeat": {"var": "i", "from": 1, "to": 2.5},
                                         "element": {"rect": [0, 0, 1, 1]}}]}})j"),
         "a.json: symbol Main: element 1: repeat: \"to\" must be a whole number, not 2.5"},
        {"repeat_too_long",
         mainFile(
             R"j({"Main": {"elements": [{"repeat": {"var": "i", "from": 1, "to": 1001},
                                         "element": {"rect": [0, 0, 1, 1]}}]}})j"),
         "a.json: symbol Main: element 1: repeat expands to more than 1000 items"},
        {"nested_repeats_too_many",
         mainFile(R"j({"Main": {"elements": [{"repeat": {"var": "i", "from": 1, "to": 40}, "element":
                     {"repeat": {"var": "j", "from": 1, "to": 40}, "element": {"rect": [0, 0, 1, 1]}}}]}})j"),
         "a.json: symbol Main: element 1: repeat expands to more than 1000 items"},
        {"undeclared_argument",
         mainFile(R"j({"Main": {"elements": [{"use": "Button", "name": "play_btn", "args": {"lable": "Play"}}]}})j",
                  R"j("templates": {"Button": {"params": {"label": "OK"}, "symbol": {}}}, )j"),
         "a.json: symbol Main: element 1 (play_btn): template Button has no parameter \"lable\""},
        {"argument_of_another_kind",
         mainFile(R"j({"Main": {"elements": [{"use": "Button", "args": {"w": "wide"}}]}})j",
                  R"j("templates": {"Button": {"params": {"w": 120}, "symbol": {}}}, )j"),
         "a.json: symbol Main: element 1: argument \"w\" of template Button must be a number, like its default"},
        {"broken_template_body",
         mainFile(R"j({"Main": {}})j",
                  R"j("templates": {"Button": {"params": {"label": "OK"},
                      "symbol": {"elements": [{"text": "${labl}!", "box": [0, 0, 1, 1]}]}}}, )j"),
         "a.json: symbol Button(): element 1: unknown name \"labl\" in \"${labl}!\""},
        {"no_kind", mainFile(R"j({"Main": {"elements": [{"name": "ghost", "at": [1, 1]}]}})j"),
         "a.json: symbol Main: element 1 (ghost): no kind: an element needs one of rect, roundRect, ellipse, polygon, "
         "line, text, clip, use or repeat"},
        {"two_kinds", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1]}]}})j"),
         "a.json: symbol Main: element 1: both \"rect\" and \"ellipse\" given: an element is one thing"},
        {"name_used_twice_on_a_frame",
         mainFile(R"j({"Main": {"frames": 3, "elements": [{"rect": [0, 0, 1, 1], "name": "lid", "frames": [1, 2]},
                     {"rect": [0, 0, 1, 1], "name": "lid", "frames": 3},
                     {"rect": [0, 0, 1, 1], "name": "lid", "frames": 2}]}})j"),
         "a.json: symbol Main: element 3 (lid): the name \"lid\" is already used by element 1 (lid) on frame 2"},
        {"name_used_twice_names_the_earliest_element_met",
         mainFile(R"j({"Main": {"frames": 9, "elements": [{"rect": [0, 0, 1, 1], "name": "lid", "frames": [5, 6]},
                     {"rect": [0, 0, 1, 1], "name": "lid", "frames": [1, 2]},
                     {"rect": [0, 0, 1, 1], "name": "lid", "frames": [3, 4]},
                     {"rect": [0, 0, 1, 1], "name": "lid", "frames": [2, 9]}]}})j"),
         "a.json: symbol Main: element 4 (lid): the name \"lid\" is already used by element 1 (lid) on frame 5"},
        {"alpha_out_of_range", mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "alpha": 1.5}]}})j"),
         "a.json: symbol Main: element 1: \"alpha\" must be from 0 to 1"},
        {"text_without_box", mainFile(R"j({"Main": {"elements": [{"text": "x", "name": "t"}]}})j"),
         "a.json: symbol Main: element 1 (t): a text needs \"box\""},
        {"align_spelling",
         mainFile(R"j({"Main": {"elements": [{"text": "x", "box": [0, 0, 1, 1], "align": "center"}]}})j"),
         "a.json: symbol Main: element 1: \"align\" must be \"left\", \"centre\" or \"right\", not \"center\""},
        {"fit_spelling",
         mainFile(R"j({"Main": {"elements": [{"text": "x", "box": [0, 0, 1, 1], "fit": "shrink-to-fit"}]}})j"),
         "a.json: symbol Main: element 1: \"fit\" must be \"wrap\" or \"shrink\", not \"shrink-to-fit\""},
        {"siblings_not_a_list",
         mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "whileShown": "obj1_0"}]}})j"),
         "a.json: symbol Main: element 1: \"whileShown\" must be a list of instance names"},
        {"sibling_not_beside_it",
         mainFile(R"j({"Main": {"frames": 3, "elements": [{"rect": [0, 0, 1, 1], "name": "key", "frames": 1},
                     {"text": "x", "box": [0, 0, 1, 1], "frames": [2, 3], "whileShown": ["key"]}]}})j"),
         "a.json: symbol Main: element 2: \"whileShown\" names \"key\", which is no other element on its frames"},
        {"sibling_name_empty",
         mainFile(R"j({"Main": {"elements": [{"rect": [0, 0, 1, 1], "whileHidden": [""]}]}})j"),
         "a.json: symbol Main: element 1: \"whileHidden\" holds an empty name"},
        {"duplicate_symbol_across_files",
         {{"b.json", R"j({"symbols": {"Main": {}}})j"}, {"a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j"}},
         "b.json: symbol Main: already defined in a.json"},
        {"duplicate_template_across_files",
         {{"a.json", R"j({"main": "Main", "symbols": {"Main": {}}, "templates": {"T": {"symbol": {}}}})j"},
          {"b.json", R"j({"templates": {"T": {"symbol": {}}}})j"}},
         "b.json: template T: already defined in a.json"},
        {"duplicate_sound_across_files",
         {{"a.json", R"j({"main": "Main", "symbols": {"Main": {}}, "sounds": {"Button": {}}})j"},
          {"b.json", R"j({"sounds": {"Button": {"volume": 0.2}}})j"}},
         "b.json: sound Button: already defined in a.json"},
        {"bad_sound", mainFile(R"j({"Main": {}})j", R"j("sounds": {"Button": {"volume": 2}}, )j"),
         "a.json: sound Button: \"volume\" must be from 0 to 1"},
        {"missing_main",
         {{"a.json", R"j({"symbols": {"Main": {}}})j"}},
         "art: no file names the main symbol (\"main\")"},
        {"main_given_twice",
         {{"a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j"}, {"b.json", R"j({"main": "Main"})j"}},
         "b.json: \"main\" is already given in a.json"},
        {"main_names_no_symbol",
         {{"a.json", R"j({"main": "Mian", "symbols": {"Main": {}}})j"}},
         "a.json: \"main\" names no symbol: \"Mian\""},
        {"no_files", {}, "art: no art files (*.json)"},
        {"symbol_name_with_parentheses", mainFile(R"j({"Main": {}, "Knob(big)": {}})j"),
         "a.json: symbol Knob(big): the name may not hold parentheses"},
        {"named_instantiation_of_unknown_template", mainFile(R"j({"Main": {}, "Closeup3": {"template": "Closeup"}})j"),
         "a.json: symbol Closeup3: unknown template \"Closeup\""},
    };
}

TEST(ArtLoader, BrokenArtIsRefusedWithOneMessage) {
    // EXPECT and not ASSERT inside the loop, so a wrong row does not hide the ones after it. Both
    // halves matter: the art must be null and the text must match to the letter.
    for (const BrokenCase& c : brokenCases()) {
        const ArtLoadResult result = loadArtSources(c.sources);
        EXPECT_FALSE(result.art) << c.name << ": expected the art to be refused";
        EXPECT_EQ(result.error, c.expected) << c.name;
    }
}

// Art whose size comes from its shape, not its bytes: limits that keep the loader off the end of the
// stack and out of memory, each refused with a message naming the symbol.
TEST(ArtLoader, ArtPastTheShapeLimitsIsRefused) {
    // The object is left open here: the loop adds S0 to S4999, each holding the next, and the line
    // after it adds S5000 and closes the object. Main counts as the first level, so S98 is the
    // 100th and S99 the 101st, which is where the expected message stops the descent.
    std::string chain = R"j({"Main": {"elements": [{"clip": "S0"}]})j";
    for (int i = 0; i < 5000; ++i)
        chain += ", \"S" + std::to_string(i) + "\": {\"elements\": [{\"clip\": \"S" + std::to_string(i + 1) + "\"}]}";
    chain += R"j(, "S5000": {"elements": [{"rect": [0, 0, 1, 1]}]}})j";
    // Ends inside the quotes of the clip's name, so each use goes on with a name and then closes
    // the string and the brackets. A repeat of exactly 1000 is still within the repeat limit, so
    // the row below runs into the limit on clips instead.
    const std::string thousandOf = R"j({"elements": [{"repeat": {"var": "i", "from": 1, "to": 1000}, "element": {"clip": ")j";
    // In the second row a B holds 1000 clips, which is allowed, but an A holds 1000 Bs with 1000
    // Cs in each, 1,001,000 in all. The message therefore names A, the innermost symbol past the
    // limit, and not Main.
    const std::vector<BrokenCase> cases = {
        {"a chain of 5000 symbols", mainFile(chain),
         "a.json: symbol S98: element 1: clip \"S99\" nests symbols more than 100 deep (Main > ... > S98 > S99)"},
        {"clips of 1000 clips of 1000 clips",
         mainFile(R"j({"Main": )j" + thousandOf + R"j(A"}}]}, "A": )j" + thousandOf + R"j(B"}}]}, "B": )j" +
                  thousandOf + R"j(C"}}]}, "C": {"elements": [{"rect": [0, 0, 1, 1]}]}})j"),
         "a.json: symbol A: one instance would make more than 100000 clips (counting the clips inside its clips)"},
    };
    for (const BrokenCase& c : cases) {
        const ArtLoadResult result = loadArtSources(c.sources);
        EXPECT_FALSE(result.art) << c.name << ": expected the art to be refused";
        EXPECT_EQ(result.error, c.expected) << c.name;
    }
}

// ---- the strict JSON reader and the expressions, directly ----

TEST(ArtJson, ReadsValuesExactly) {
    const auto result = art::readJson(
        R"j({"s": "a\"b\\c\/\n\u00e9\ud83d\ude00", "i": -12, "big": 12345678901234567890, "f": 2.5e2,
             "z": 0, "list": [true, false, null, {}], "\u0041": "caf\u00e9 ok"})j");
    ASSERT_FALSE(result.error) << "line " << result.error->line << ", column " << result.error->column << ": "
                               << result.error->message;
    const art::Json& v = result.value;
    EXPECT_EQ(v.at("s").get<std::string>(), "a\"b\\c/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(v.at("i").is_number_integer());
    EXPECT_EQ(v.at("i").get<long long>(), -12);
    // The value lies above the largest signed 64-bit integer, 9223372036854775807, though an
    // unsigned one could hold it. It must come out as a floating-point number and not wrap to a
    // negative one.
    EXPECT_TRUE(v.at("big").is_number_float()) << "too big for an integer, kept as a number";
    EXPECT_DOUBLE_EQ(v.at("f").get<double>(), 250);
    EXPECT_EQ(v.at("list").size(), 4u);
    EXPECT_EQ(v.at("A").get<std::string>(), "caf\xC3\xA9 ok");
    // Collected in the order of iteration. A reader that sorted its keys would put "A" first and
    // fail here. The order counts for art, where a message can depend on which entry comes first.
    std::vector<std::string> keys;
    for (const auto& [key, unused] : v.items()) keys.push_back(key);
    const std::vector<std::string> written{"s", "i", "big", "f", "z", "list", "A"};
    EXPECT_EQ(keys, written) << "objects keep the order keys were written in";
}

TEST(ArtJson, RefusesWithLineAndColumn) {
    // Lines and columns count from 1, and columns count characters, not bytes: in the row with
    // byte 0x01 the two-byte é takes one column, so the byte is in column 7 and not 8. The
    // position is that of the first character that cannot stand there, but an unclosed string is
    // reported at its opening quote and a number out of range at its first digit.
    struct JsonCase {
        std::string text;
        int line, column;
        const char* message;
    };
    const std::vector<JsonCase> cases{
        {"", 1, 1, "expected a value, found the end of the file"},
        {"{\"a\": 1,}", 1, 9, "expected a key in double quotes, found '}'"},
        {"[1 2]", 1, 4, "expected ',' or ']' after a value in a list, found '2'"},
        {"{\"a\" 1}", 1, 6, "expected ':' after the key, found '1'"},
        {"{\n  \"a\": 01}", 2, 8, "a number may not start with 0"},
        {"[1.]", 1, 4, "a number needs a digit here, found ']'"},
        {"[-]", 1, 3, "a number needs a digit here, found ']'"},
        {"[1e999]", 1, 2, "the number is out of range"},
        {"[\"abc]", 1, 2, "the string is not closed"},
        {"[\"\\q\"]", 1, 4, "unknown escape \\q in a string"},
        {"[\"\\ud800\"]", 1, 9, "a \\u escape holds half a surrogate pair"},
        {"[\"\\u12g4\"]", 1, 7, "expected four hexadecimal digits after \\u"},
        {"[\"\t\"]", 1, 3, "a control character (such as a line break) inside a string"},
        {"{} {}", 1, 4, "unexpected text after the end of the document"},
        {"[nul]", 1, 2, "expected a value, found 'n'"},
        {"[\"\xC3\xA9\", \x01]", 1, 7, "expected a value, found byte 0x01"},
        {"[\"\xC3\xA9\xC3\"]", 1, 4, "not UTF-8 text"},
        {"[\"\xED\xA0\x80\"]", 1, 3, "not UTF-8 text"},  // an encoded surrogate
        {"[\"\xC0\xAF\"]", 1, 3, "not UTF-8 text"},      // an overlong form
        {std::string(201, '[') + std::string(201, ']'), 1, 201, "values nested too deeply"},
    };
    for (const JsonCase& c : cases) {
        const auto result = art::readJson(c.text);
        // The error is an optional that the next lines read, so this has to be an ASSERT; it ends
        // the test at the first text that is wrongly accepted.
        ASSERT_TRUE(result.error) << "expected " << c.text << " to be refused";
        EXPECT_EQ(result.error->message, c.message) << c.text;
        EXPECT_EQ(result.error->line, c.line) << c.text << ": line";
        EXPECT_EQ(result.error->column, c.column) << c.text << ": column";
    }
    // The near side of the limit: the last row of the table opens 201 lists and is refused at
    // column 201, on the bracket that goes one too deep.
    EXPECT_FALSE(art::readJson(std::string(200, '[') + std::string(200, ']')).error) << "200 levels are allowed";
}

TEST(ArtExpressions, Evaluate) {
    const art::Json x(4), label("OK");
    // Stands in for the names in sight of an expression: x is 4, label is a text, and a null
    // pointer means the name is unknown. The values it points to are locals of the test, so they
    // outlive the calls.
    const art::NameLookup lookup = [&](std::string_view name) -> const art::Json* {
        if (name == "x") return &x;
        if (name == "label") return &label;
        return nullptr;
    };
    struct ExprCase {
        const char* text;
        double value;
    };
    // The rows fix the order of operations. Equal ranks go from left to right: 10 - 4 - 3 is 3,
    // and x % 3 * 2 is (4 % 3) * 2 = 2. Division keeps the fraction, so 7 / 2 is 3.5, and a
    // remainder takes the sign of the left side, so -7 % 3 is -1. The last row is max(-2, -3) + 1
    // = -1.
    for (const ExprCase& c : std::vector<ExprCase>{{"=1 + 2 * 3", 7},
                                                   {"=(1 + 2) * 3", 9},
                                                   {"=10 - 4 - 3", 3},
                                                   {"=12 / 3 / 2", 2},
                                                   {"=7 / 2", 3.5},
                                                   {"=-2 * -3", 6},
                                                   {"=-x + +1", -3},
                                                   {"=-7 % 3", -1},
                                                   {"=x % 3 * 2", 2},
                                                   {"=.5 + 1.25", 1.75},
                                                   {"=  2 * ( x + 1 )  ", 10},
                                                   {"=min(1, 8 / x)", 1},
                                                   {"=min(1, 2 / x) * 3", 1.5},
                                                   {"=max(x - 6, -min(x, 3)) + 1", -1}}) {
        EXPECT_DOUBLE_EQ(art::evaluateExpression(c.text, lookup), c.value) << c.text;
    }
    struct BadCase {
        const char* text;
        const char* message;
    };
    // Columns count the "=" as column 1, and the end is one past the last character: "=1 +" has
    // four, so its end is column 5. A remainder by zero is reported as a division by zero. "min"
    // without a parenthesis after it is looked up like any other name, hence "unknown name".
    for (const BadCase& c : std::vector<BadCase>{
             {"=", "bad expression \"=\": expected a number, a name or \"(\", found end at column 2"},
             {"=1 +", "bad expression \"=1 +\": expected a number, a name or \"(\", found end at column 5"},
             {"=2 3", "bad expression \"=2 3\": unexpected \"3\" at column 4"},
             {"=1.", "bad expression \"=1.\": expected a digit after \".\" at column 4"},
             {"=y", "unknown name \"y\" in \"=y\""},
             {"=label * 2", "\"label\" is not a number, in \"=label * 2\""},
             {"=x % (x - 4)", "division by zero in \"=x % (x - 4)\""},
             {"=min(1)", "bad expression \"=min(1)\": expected \",\", found \")\" at column 7"},
             {"=max(1, 2", "bad expression \"=max(1, 2\": expected \")\", found end at column 10"},
             {"=min + 1", "unknown name \"min\" in \"=min + 1\""},
         }) {
        // The evaluator reports a fault by throwing, so the line after the call is reached when
        // nothing was thrown, and there it records the failure. The loop then goes on with the
        // next row.
        try {
            art::evaluateExpression(c.text, lookup);
            ADD_FAILURE() << c.text << ": expected a fault";
        } catch (const art::Fault& fault) {
            EXPECT_EQ(fault.message, c.message) << c.text;
        }
    }
}

// ---- folders ----

class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's in place, so the pattern has to
        // be a string that can be changed, and `dir_` is set from it after the call. The new name
        // per test keeps runs side by side out of each other's files.
        std::string pattern = (fs::temp_directory_path() / "latchkey-art-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "could not make a temporary folder";
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so trouble while cleaning up does not fail
        // a test that has passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Makes the folders on the way, so `relative` may hold subfolders. Binary mode keeps the bytes
    // as given, which the PNG test needs, and the temporary stream closes at the end of its
    // statement, so the file is complete before the loader reads it.
    void write(const std::string& relative, const std::string& text) {
        const fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The path as the loader writes it in its messages and in Symbol::file, with forward slashes.
    std::string at(const std::string& relative) const { return (dir_ / relative).generic_string(); }

    fs::path dir_;
};

TEST_F(ArtFolder, LoadsEveryJsonFileUnderTheFolder) {
    // The main symbol in one subfolder places a clip from another, two levels down, so the load
    // works out only if the search goes into subfolders. The text file beside them must not be
    // read as art, since it is not valid JSON and would be refused.
    write("shell/main.json", R"j({"main": "Main", "symbols": {"Main": {"elements": [{"clip": "Room"}]}}})j");
    write("level1/rooms/room.json", R"j({"symbols": {"Room": {"frames": 2}}})j");
    write("notes.txt", "not art");
    const ArtLoadResult result = loadArtFolder(dir_);
    ASSERT_TRUE(result.art) << result.error;
    EXPECT_EQ(result.art->find("Room")->file, at("level1/rooms/room.json"));
    EXPECT_EQ(result.art->mainSymbol, "Main");
}

TEST_F(ArtFolder, NoArtFiles) {
    write("readme.txt", "nothing here");
    const ArtLoadResult result = loadArtFolder(dir_);
    EXPECT_FALSE(result.art);
    // Art read from a folder names that folder, where the same fault without a folder says "art:"
    // (the no_files row).
    EXPECT_EQ(result.error, dir_.generic_string() + ": no art files (*.json)");
}

TEST_F(ArtFolder, MissingFolder) {
    const ArtLoadResult result = loadArtFolder(dir_ / "absent");
    EXPECT_FALSE(result.art);
    // A missing folder has its own message, so a wrong path is not mistaken for a folder without
    // art.
    EXPECT_EQ(result.error, at("absent") + ": not a folder");
}

TEST_F(ArtFolder, BinaryFile) {
    write("a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j");
    write("picture.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    const ArtLoadResult result = loadArtFolder(dir_);
    EXPECT_FALSE(result.art);
    EXPECT_EQ(result.error, at("picture.json") + ": line 1, column 1: not UTF-8 text");
}

TEST_F(ArtFolder, UnreadableFile) {
    write("a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j");
    // A link to nothing cannot be opened, whoever runs the test.
    fs::create_symlink(dir_ / "gone.txt", dir_ / "b.json");
    // The dangling link still counts as a file of art because of its name. It must be refused and
    // not passed over, or the game would start with part of its art gone.
    const ArtLoadResult result = loadArtFolder(dir_);
    EXPECT_FALSE(result.art);
    EXPECT_EQ(result.error, at("b.json") + ": cannot read the file");
}

// What stands at a *.json path but is no file of art is refused at once: nothing waits on a FIFO's
// writer or reads a device without end.
TEST_F(ArtFolder, SpecialAndHugeFilesAreRefusedUnread) {
    // `make` puts the odd file at the path it is given, and `error` is the part of the message
    // after that path.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, ": not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, ": not a regular file"},
        {"a file past the limit", [](const fs::path& p) {
             // The file has to exist before resize_file can stretch it. One byte past the limit is
             // enough to be refused, and the size alone decides: the zeros that fill it would
             // otherwise give a JSON message.
             std::ofstream(p) << "{}";
             fs::resize_file(p, kMaxArtFileBytes + 1);
         }, ": larger than 16 MB"},
    };
    for (const Case& c : cases) {
        // Names the case in failures, also in those from inside `make`, where a failed ASSERT
        // returns from the lambda and not from the test.
        SCOPED_TRACE(c.name);
        // Clears the b.json of the case before. Left there, it would make the symlink call fail,
        // and opening the link to /dev/zero for writing would reach the device. write() makes the
        // folder again.
        fs::remove_all(dir_);
        write("a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j");
        c.make(dir_ / "b.json");
        const ArtLoadResult result = loadArtFolder(dir_);
        EXPECT_FALSE(result.art);
        EXPECT_EQ(result.error, at("b.json") + c.error);
    }
}

// Reading art costs about what the files hold: many small files must not each take a buffer the size
// of the largest file allowed (they once took 16 MB each, hundreds of MB at start-up).
TEST_F(ArtFolder, ManySmallFilesCostLittleMemory) {
    write("a.json", R"j({"main": "Main", "symbols": {"Main": {}}})j");
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i)
        write("small/s" + std::to_string(i) + ".json", R"j({"symbols": {"S)j" + std::to_string(i) + R"j(": {}}})j");
    // The peak does not fall when memory is freed, so the difference between two readings shows
    // how far the load went past any earlier peak. That also catches buffers that are already gone
    // when the load returns. On Linux the figure is in kilobytes, which the division by 1024 below
    // relies on.
    const auto peakKb = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKb();
    const ArtLoadResult result = loadArtFolder(dir_);
    ASSERT_TRUE(result.art) << result.error;
    const long grownMb = (peakKb() - before) / 1024;
    // With a 16 MB buffer for each of the 41 files held at once, the peak would grow by up to 656
    // MB, far over the bound of 64. The bound leaves room for the allocator and for parsing.
    EXPECT_LT(grownMb, 64) << "reading " << kFiles + 1 << " art files of a few bytes raised the peak memory by "
                           << grownMb << " MB";
}

TEST_F(ArtFolder, DuplicateSymbolInTwoFiles) {
    write("a.json", R"j({"main": "Main", "symbols": {"Main": {}, "Door": {}}})j");
    write("sub/z.json", R"j({"symbols": {"Door": {"frames": 2}}})j");
    const ArtLoadResult result = loadArtFolder(dir_);
    EXPECT_FALSE(result.art);
    // The fault is put on the file that comes later in sorted order and points back to the first
    // definition, with both given as full paths so that either can be opened.
    EXPECT_EQ(result.error, at("sub/z.json") + ": symbol Door: already defined in " + at("a.json"));
}

// The program's values are in sight everywhere: in a symbol, a named instantiation's arguments and a
// template's body, where a parameter of the same name hides one; a repeat's variable may not take one's name.
TEST(ArtLoader, GivenValuesAreInSightAndParametersHideThem) {
    const std::string art = R"({"main": "Main",
      "templates": {"Row": {"params": {"levels": 1}, "symbol": {"frames": "$levels"}},
                    "Box": {"params": {"w": 1}, "symbol": {"frames": "=w + levels"}}},
      "symbols": {"Main": {"frames": "=levels * 2", "elements": [
                    {"repeat": {"var": "k", "from": 1, "to": "$levels"}, "element": {"rect": [0, 0, 1, 1], "name": "r${k}"}},
                    {"use": "Row", "args": {"levels": 7}}, {"use": "Box"}]},
                  "Named": {"template": "Box", "args": {"w": "=levels"}}}})";
    // The second argument gives the program's own values, here levels = 3, as names that the art
    // can use without declaring them.
    const ArtLoadResult result = loadArtSources({{"a.json", art}}, {{"levels", 3}});
    ASSERT_TRUE(result.art) << result.error;
    EXPECT_EQ(symbolOf(*result.art, "Main").frameCount, 6);
    // Three rectangles from the repeat up to "$levels", plus the two template uses.
    EXPECT_EQ(symbolOf(*result.art, "Main").elements.size(), 5u);
    // The argument 7 hides the given 3 inside Row. In Box, which has no such parameter, the given
    // value shows through: 1 + 3 = 4 frames by default. For Named the argument "=levels" is worked
    // out first, so w is 3 and the sum is 6.
    EXPECT_EQ(symbolOf(*result.art, "Row(levels=7)").frameCount, 7);
    EXPECT_EQ(symbolOf(*result.art, "Box()").frameCount, 4);
    EXPECT_EQ(symbolOf(*result.art, "Named").frameCount, 6);

    // A parameter may hide a given value, but a repeat's variable may not: the clash is refused at
    // the repeat itself.
    const ArtLoadResult hidden = loadArtSources(
        {{"a.json", R"({"main": "Main", "symbols": {"Main": {"elements": [
            {"repeat": {"var": "levels", "from": 1, "to": 2}, "element": {"rect": [0, 0, 1, 1]}}]}}})"}},
        {{"levels", 3}});
    EXPECT_EQ(hidden.error,
              "a.json: symbol Main: element 1: repeat: the variable \"levels\" hides a name already in use");
    // The same name without the value given has nothing to refer to, so art written for the game
    // does not load unless the caller passes "levels".
    const ArtLoadResult absent = loadArtSources({{"a.json", R"({"main": "Main", "symbols": {"Main": {"frames": "$levels"}}})"}});
    EXPECT_FALSE(absent.art);
}

// The art that ships with the game must load: a refusal here would stop the game at start-up. It is
// built for the game's three levels (the shell's `$levels`).
TEST(ShippedArt, LoadsWithTheMainTimelineScreensAndTheButtonSound) {
    // Goes through the same folder search as the tests above, from the test data's neighbour
    // folder "art". The value 3 has to match the number of level roots checked below, so a new
    // level means a change in both places.
    const ArtLoadResult result = loadArtFolder(fs::path(LATCHKEY_TEST_DATA) / ".." / "art", {{"levels", 3}});
    ASSERT_TRUE(result.art) << result.error;
    const Symbol& main = symbolOf(*result.art, result.art->mainSymbol);
    // The screens' labels must stand on frames of the same number, a1 on 1 up to a5 on 5. A frame
    // inserted before one of them would shift it and fail here.
    for (int screen = 1; screen <= 5; ++screen)
        EXPECT_EQ(main.frameOfLabel("a" + std::to_string(screen)), screen) << "screen a" << screen;
    for (const char* level : {"Level1Root", "Level2Root", "Level3Root"})
        EXPECT_TRUE(result.art->find(level)) << level;
    EXPECT_TRUE(result.art->sounds.contains("Button"));
}

}  // namespace
}  // namespace latchkey::platform
