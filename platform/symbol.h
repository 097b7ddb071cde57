// The art as loaded: symbols (clip definitions) with frames, labels and the elements on their frame
// spans. Everything here is immutable once the art loader has built it; clips refer to it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace latchkey::platform {

enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon, Line };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Rect;
    Rect box;                   // rect, round rect and ellipse: the box they fill
    double radius = 0;          // round rect corner radius
    std::vector<Point> points;  // polygon corners, or a line's points
    std::optional<Color> fill;
    std::optional<Color> stroke;
    double strokeWidth = 1;

    // The box the shape covers in its own coordinates, stroke included.
    Rect bounds() const;
};

enum class TextAlign { Left, Centre, Right };

// How a text that does not fit its box is laid out: wrapped at spaces and clipped at the box's foot,
// or wrapped and set smaller until it fits (down to half its size).
enum class TextFit { Wrap, Shrink };

struct TextDef {
    std::string text;
    Rect box;  // the field's box; text is laid out inside it and clipped to it
    double size = 16;
    Color color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    TextFit fit = TextFit::Wrap;
};

// Where an element stands on one keyframe. Between a keyframe marked `tween` and the next one,
// position, scale and alpha are interpolated linearly.
struct Placement {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
};

struct Keyframe {
    int frame = 1;
    Placement at;
    bool tween = false;
};

enum class ElementKind { Clip, Shape, Text };

// One thing a symbol shows on a span of its frames: an instance of another symbol, a shape or a text
// field. An element keeps its identity across the frames of its span.
struct ElementDef {
    ElementKind kind = ElementKind::Shape;
    std::string name;    // instance name; empty for anonymous elements
    std::string symbol;  // for clips: the symbol it instantiates
    ShapeDef shape;
    TextDef text;
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<Keyframe> keys;  // sorted by frame, the first at firstFrame
    std::optional<Rect> mask;    // in the parent's coordinates: the element is seen and hit only inside
    // Siblings (by instance name) the element shows with: it is visible only while each of `whileShown`
    // is there and visible and none of `whileHidden` is (a caption that follows what is left to take).
    std::vector<std::string> whileShown;
    std::vector<std::string> whileHidden;

    bool onFrame(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    // Placement on a frame of the span (interpolated between tweened keyframes).
    Placement placementAt(int frame) const;
    // True when the placement changes within the span, so frame changes must re-place the element.
    bool animated() const { return keys.size() > 1; }
};

struct Symbol {
    std::string name;
    std::string file;  // the art file it came from, for messages
    int frameCount = 1;
    std::vector<std::pair<int, std::string>> labels;  // sorted by frame, at most one per frame
    std::vector<ElementDef> elements;                 // back to front
    bool autoplay = false;                            // a decorative loop that plays by itself

    std::optional<int> frameOfLabel(const std::string& label) const;
    // The label of the nearest labelled frame at or before `frame`, or empty.
    std::string labelAt(int frame) const;
};

// A sound of the library, synthesised at start-up (the art holds no recordings).
struct SoundDef {
    std::string name;
    double frequency = 880;  // Hz
    int durationMs = 60;
    double volume = 0.4;     // 0..1
};

struct ArtLibrary {
    std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> symbols;
    std::map<std::string, SoundDef, std::less<>> sounds;
    std::string mainSymbol;  // the symbol the main timeline is made from

    const Symbol* find(std::string_view name) const {
        auto it = symbols.find(name);
        return it == symbols.end() ? nullptr : it->second.get();
    }
};

}  // namespace latchkey::platform
