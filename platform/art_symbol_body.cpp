// A symbol body as the art writes it, turned into the loaded model: labels checked and sorted,
// repeats expanded, every element's kind, span, keyframes and mask read and checked against the
// symbol's frames and labels.
#include "platform/art_symbol_body.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/art_fault.h"
#include "platform/art_fields.h"

namespace latchkey::platform::art {
namespace {

// A fault already prefixed with the element it belongs to.
struct LocatedFault {
    // A type of its own, unrelated to Fault, so that readElements can tell the two apart: a fault
    // that already names its element passes on as it is, while one raised by the repeat itself
    // still gets its "element N" put in front.
    std::string message;
};

std::string frameRange(int first, int last) {
    return std::to_string(first) + "-" + std::to_string(last);
}

// Frame references ("frames", a key's "frame"): numbers and labels of the symbol being read.
class FrameRefs {
public:
    // Keeps a reference, not a copy, so the symbol must outlive this object. Its frameCount and
    // its sorted labels must be filled in before any reference is read, because both lookups below
    // depend on them.
    explicit FrameRefs(const Symbol& symbol) : symbol_(symbol) {}

    // The first frame `ref` stands for.
    int start(const Json& ref, std::string_view key) const {
        // A string is taken as a label even when it looks like a number: "5" asks for a label
        // named 5, and only a JSON number 5 means frame five.
        if (ref.is_string()) return labelFrame(ref.get<std::string>(), key);
        return number(ref, key);
    }

    // The last frame `ref` stands for: a label covers its frames up to the next label.
    int end(const Json& ref, std::string_view key) const {
        if (!ref.is_string()) return number(ref, key);
        const int first = labelFrame(ref.get<std::string>(), key);
        // Labels are sorted by frame, so the first one past `first` is the next label. With "idle"
        // on 1, "hit" on 10 and 24 frames, the end of "idle" is 9; "hit" has no label after it and
        // runs to 24.
        for (const auto& [frame, unused] : symbol_.labels) {
            if (frame > first) return frame - 1;
        }
        return symbol_.frameCount;
    }

private:
    const Symbol& symbol_;

    int labelFrame(const std::string& label, std::string_view key) const {
        const auto frame = symbol_.frameOfLabel(label);
        if (!frame) throw Fault{"unknown label " + inQuotes(label) + " in " + inQuotes(key)};
        return *frame;
    }

    int number(const Json& ref, std::string_view key) const {
        const auto whole = wholeNumber(ref);
        if (!whole) throw Fault{inQuotes(key) + " must be a frame number or a label, not " + ref.dump()};
        // Frames count from 1. This check also makes the cast below lossless, since frameCount is
        // itself an int.
        if (*whole < 1 || *whole > symbol_.frameCount) {
            throw Fault{"frame " + std::to_string(*whole) + " in " + inQuotes(key) +
                        " is outside the symbol's frames " + frameRange(1, symbol_.frameCount)};
        }
        return static_cast<int>(*whole);
    }
};

// Adds one checked label to `labels`, which is still in the order of the art. Names and frames
// must both be unique: two labels on one frame would leave the first of them with no span that
// ends before the next label.
void readLabel(const std::string& name, const Json& frameValue, const Symbol& symbol,
               std::vector<std::pair<int, std::string>>& labels) {
    if (name.empty()) throw Fault{"a label name is empty"};
    const auto frame = wholeNumber(frameValue);
    if (!frame) throw Fault{"label " + inQuotes(name) + ": its frame must be a whole number"};
    if (*frame < 1 || *frame > symbol.frameCount) {
        throw Fault{"label " + inQuotes(name) + " is on frame " + std::to_string(*frame) +
                    ", outside the symbol's frames " + frameRange(1, symbol.frameCount)};
    }
    // Each new label is compared with all those accepted so far. The name is tested first, so the
    // same entry written twice is reported as a repeated name and not as two labels on one frame.
    for (const auto& [otherFrame, otherName] : labels) {
        if (otherName == name) throw Fault{"label " + inQuotes(name) + " is given twice"};
        if (otherFrame == *frame) {
            throw Fault{"labels " + inQuotes(otherName) + " and " + inQuotes(name) + " are both on frame " +
                        std::to_string(*frame)};
        }
    }
    labels.emplace_back(static_cast<int>(*frame), name);
}

// "labels": {"name": frame, ...} or [["name", frame], ...] (the list form lets repeats make labels).
void readLabels(const Json& value, Symbol& symbol) {
    // Collected apart and moved into the symbol only at the end, so a fault in any entry leaves
    // symbol.labels as it was.
    std::vector<std::pair<int, std::string>> labels;
    if (value.is_object()) {
        for (const auto& [name, frame] : value.items()) readLabel(name, frame, symbol, labels);
    } else if (value.is_array()) {
        for (const Json& entry : value) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
                throw Fault{"each entry of a \"labels\" list must be [name, frame], not " + entry.dump()};
            }
            readLabel(entry[0].get<std::string>(), entry[1], symbol, labels);
        }
    } else {
        throw Fault{"\"labels\" must be an object {name: frame} or a list of [name, frame]"};
    }
    // Pairs compare by frame first, and since no two labels share a frame the name never decides.
    // FrameRefs::end needs this order to find where a label stops.
    std::sort(labels.begin(), labels.end());
    symbol.labels = std::move(labels);
}

// Position, scale, alpha and visibility given on an element or a key; what is absent stays as it was.
void readPlacement(const Json& object, Placement& placement) {
    // The starting value of `placement` is up to the caller: readElement passes a default one,
    // readKeys a copy of the keyframe before. That is how a key that gives only "alpha" keeps the
    // position and scale it follows.
    if (const Json* at = field(object, "at")) {
        const Point p = readPoint(*at, "at");
        placement.x = p.x;
        placement.y = p.y;
    }
    if (const Json* scale = field(object, "scale")) {
        // A single number scales both axes alike: 2 gives scaleX 2 and scaleY 2, while [2, 1]
        // stretches x alone.
        if (scale->is_number()) {
            placement.scaleX = placement.scaleY = scale->get<double>();
        } else {
            const Point s = readPoint(*scale, "scale");
            placement.scaleX = s.x;
            placement.scaleY = s.y;
        }
    }
    if (const Json* alpha = field(object, "alpha")) {
        placement.alpha = readNumber(*alpha, "alpha");
        if (placement.alpha < 0 || placement.alpha > 1) throw Fault{"\"alpha\" must be from 0 to 1"};
    }
    if (const Json* visible = field(object, "visible")) placement.visible = readBool(*visible, "visible");
}

// Expects element.keys to hold the element's own first keyframe already, and firstFrame and
// lastFrame to be set. Keyframes are added in strictly rising frame order, which the checks
// against the last one keep true.
void readKeys(const Json& value, const FrameRefs& refs, ElementDef& element) {
    if (!value.is_array()) throw Fault{"\"keys\" must be a list of keyframes"};
    int index = 0;
    for (const Json& key : value) {
        ++index;
        const std::string where = "key " + std::to_string(index);
        try {
            if (!key.is_object()) throw Fault{"a keyframe must be an object"};
            checkKeys(key, {"frame", "at", "scale", "alpha", "visible", "tween"}, "for a keyframe");
            const Json* frameRef = field(key, "frame");
            if (!frameRef) throw Fault{"a keyframe needs \"frame\""};
            const int frame = refs.start(*frameRef, "frame");
            if (!element.onFrame(frame)) {
                throw Fault{"frame " + std::to_string(frame) + " is outside the element's frames " +
                            frameRange(element.firstFrame, element.lastFrame)};
            }
            // Points into element.keys, so it must not be used once push_back has run below, which
            // may move the whole list. Its placement is copied into the new keyframe before that
            // happens.
            const Keyframe& last = element.keys.back();
            Keyframe* target = nullptr;
            // Only the first key may sit on the element's first frame, where it changes the
            // keyframe made from the element itself. For an element on frames 5-20, keys on 5 and
            // 10 give two keyframes, a lone key on 10 also gives two, and keys on 5 and 5 are
            // refused.
            if (index == 1 && frame == element.firstFrame) {
                target = &element.keys.back();  // the first keyframe, refined
            } else if (frame == last.frame) {
                throw Fault{"frame " + std::to_string(frame) + " is given twice"};
            } else if (frame < last.frame) {
                throw Fault{"frame " + std::to_string(frame) + " comes before frame " + std::to_string(last.frame) +
                            " of the keyframe before it (keys must be sorted)"};
            } else {
                // Placement carries over from the keyframe before, but tween does not: each added
                // keyframe starts with false and must ask for it. A refined first keyframe
                // differs, as it keeps the element's own "tween" unless the key gives one.
                element.keys.push_back({frame, last.at, false});
                target = &element.keys.back();
            }
            readPlacement(key, target->at);
            if (const Json* tween = field(key, "tween")) target->tween = readBool(*tween, "tween");
        } catch (const Fault& fault) {
            // Keys are counted from 1. The element's place and name are put in front further up,
            // in readElements.
            throw Fault{where + ": " + fault.message};
        }
    }
}

// Turns "frames" into an inclusive first and last frame; without the key the element is there for
// the whole symbol.
std::pair<int, int> readSpan(const Json* value, const FrameRefs& refs, const Symbol& symbol) {
    if (!value) return {1, symbol.frameCount};
    int first = 0, last = 0;
    if (value->is_array()) {
        if (value->size() != 2) throw Fault{"\"frames\" must be a frame, a label or [from, to]"};
        first = refs.start((*value)[0], "frames");
        last = refs.end((*value)[1], "frames");
    } else {
        // The same reference is read both ways, so a number gives one frame and a label gives its
        // whole run. With "idle" on 1 and "hit" on 10, "idle" means 1-9, 3 means 3-3, and [3,
        // "idle"] means 3-9.
        first = refs.start(*value, "frames");
        last = refs.end(*value, "frames");
    }
    // Only the [from, to] form can get here backwards, for instance ["hit", "idle"], which would
    // be 10 to 9. A label's end is never before its own start.
    if (first > last) {
        throw Fault{"\"frames\" run backwards, from " + std::to_string(first) + " to " + std::to_string(last)};
    }
    return {first, last};
}

std::vector<Point> readPoints(const Json& value, std::string_view key, std::size_t minimum, std::string_view shape) {
    if (!value.is_array()) throw Fault{inQuotes(key) + " must be a list of [x, y] points"};
    // The count is checked before any point is read, so a list that is too short is reported as
    // such even if its points are malformed too.
    if (value.size() < minimum) {
        throw Fault{std::string(shape) + " needs at least " + std::to_string(minimum) + " points, not " +
                    std::to_string(value.size())};
    }
    std::vector<Point> points;
    for (const Json& p : value) points.push_back(readPoint(p, key));
    return points;
}

// The key that names the kind also holds its main value, such as the rect's box or the text's
// string. "repeat" is not among them because expandListItem has replaced repeats by their elements
// before readElement runs.
constexpr std::array<std::string_view, 8> kKinds{"rect", "roundRect", "ellipse", "polygon",
                                                 "line", "text",      "clip",    "use"};

// Refuses keys that neither every element nor this kind of element takes.
void checkElementKeys(const Json& e, std::initializer_list<std::string_view> own, std::string_view where) {
    static constexpr std::array<std::string_view, 11> kCommon{"name",  "frames",  "mask",  "at",   "scale",     "alpha",
                                                              "visible", "tween", "keys", "whileShown", "whileHidden"};
    for (const auto& [key, unused] : e.items()) {
        if (std::find(kCommon.begin(), kCommon.end(), key) != kCommon.end()) continue;
        if (std::find(own.begin(), own.end(), key) != own.end()) continue;
        throw Fault{"unknown key " + inQuotes(key) + " " + std::string(where)};
    }
}

// One of a few words, each standing for a value; any other word is refused naming them all.
template <typename Value>
Value readChoice(const Json& json, std::string_view key, std::initializer_list<std::pair<std::string_view, Value>> choices) {
    const std::string word = readString(json, key);
    std::string named;
    std::size_t i = 0;
    for (const auto& [name, value] : choices) {
        if (word == name) return value;
        named += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + inQuotes(name);
        ++i;
    }
    throw Fault{inQuotes(key) + " must be " + named + ", not " + inQuotes(word)};
}

// A list of instance names of the element's siblings (none when the key is absent).
std::vector<std::string> readSiblingNames(const Json* list, std::string_view key) {
    std::vector<std::string> names;
    if (!list) return names;
    if (!list->is_array()) throw Fault{inQuotes(std::string(key)) + " must be a list of instance names"};
    for (const Json& name : *list) {
        names.push_back(readString(name, key));
        if (names.back().empty()) throw Fault{inQuotes(std::string(key)) + " holds an empty name"};
    }
    return names;
}

// Sets just what is given, so a kind with a default of its own must store it before calling this.
void readShapeStyle(const Json& e, ShapeDef& shape) {
    if (const Json* fill = field(e, "fill")) shape.fill = readColor(*fill, "fill");
    if (const Json* stroke = field(e, "stroke")) shape.stroke = readColor(*stroke, "stroke");
    if (const Json* width = field(e, "strokeWidth")) {
        shape.strokeWidth = readNumber(*width, "strokeWidth");
        if (shape.strokeWidth < 0) throw Fault{"\"strokeWidth\" must not be negative"};
    }
}

// Fills the part of `element` that depends on its kind. readElement has made sure that the key
// `kind` is present, so at() finds it. Each branch refuses foreign keys before it reads any value.
// The shape branches set shape.kind only and leave element.kind at its default; text and clip
// change it.
void readKind(std::string_view kind, const Json& e, SymbolLinks& links, ElementDef& element) {
    const Json& value = e.at(std::string(kind));
    ShapeDef& shape = element.shape;
    if (kind == "rect" || kind == "ellipse") {
        checkElementKeys(e, {kind, "fill", "stroke", "strokeWidth"}, kind == "rect" ? "for a rect" : "for an ellipse");
        shape.kind = kind == "rect" ? ShapeKind::Rect : ShapeKind::Ellipse;
        shape.box = readRect(value, kind);
        readShapeStyle(e, shape);
    } else if (kind == "roundRect") {
        checkElementKeys(e, {"roundRect", "radius", "fill", "stroke", "strokeWidth"}, "for a roundRect");
        shape.kind = ShapeKind::RoundRect;
        shape.box = readRect(value, kind);
        if (const Json* radius = field(e, "radius")) {
            shape.radius = readNumber(*radius, "radius");
            if (shape.radius < 0) throw Fault{"\"radius\" must not be negative"};
        }
        readShapeStyle(e, shape);
    } else if (kind == "polygon") {
        checkElementKeys(e, {"polygon", "fill", "stroke", "strokeWidth"}, "for a polygon");
        shape.kind = ShapeKind::Polygon;
        shape.points = readPoints(value, kind, 3, "a polygon");
        readShapeStyle(e, shape);
    } else if (kind == "line") {
        checkElementKeys(e, {"line", "stroke", "strokeWidth"}, "for a line");
        shape.kind = ShapeKind::Line;
        shape.points = readPoints(value, kind, 2, "a line");
        // Must come before readShapeStyle, which replaces it when the art gives a "stroke"; the
        // other way round this colour would win over the art's. "fill" cannot arrive here, as the
        // key check above refuses it for a line.
        shape.stroke = Color{0, 0, 0, 255};
        readShapeStyle(e, shape);
    } else if (kind == "text") {
        checkElementKeys(e, {"text", "box", "size", "color", "align", "bold", "fit"}, "for a text");
        element.kind = ElementKind::Text;
        TextDef& text = element.text;
        text.text = readString(value, kind);
        const Json* box = field(e, "box");
        if (!box) throw Fault{"a text needs \"box\""};
        text.box = readRect(*box, "box");
        if (const Json* size = field(e, "size")) {
            text.size = readNumber(*size, "size");
            if (text.size <= 0) throw Fault{"\"size\" must be more than 0"};
            // A glyph's picture grows with the square of its size: a text taller than the stage could
            // not be read anyway, and one of thousands of pixels would cost gigabytes.
            if (text.size > kMaxTextSize)
                throw Fault{"\"size\" must be at most " + std::to_string(kMaxTextSize) + " (the stage's height)"};
        }
        if (const Json* color = field(e, "color")) text.color = readColor(*color, "color");
        if (const Json* align = field(e, "align"))
            text.align = readChoice<TextAlign>(
                *align, "align", {{"left", TextAlign::Left}, {"centre", TextAlign::Centre}, {"right", TextAlign::Right}});
        if (const Json* bold = field(e, "bold")) text.bold = readBool(*bold, "bold");
        if (const Json* fit = field(e, "fit"))
            text.fit = readChoice<TextFit>(*fit, "fit", {{"wrap", TextFit::Wrap}, {"shrink", TextFit::Shrink}});
    } else if (kind == "clip") {
        checkElementKeys(e, {"clip"}, "for a clip");
        element.kind = ElementKind::Clip;
        // What is stored is the name that clipSymbol returns, not the symbol itself.
        element.symbol = links.clipSymbol(readString(value, kind));
    } else {  // use
        checkElementKeys(e, {"use", "args"}, "for a template use");
        // A template use becomes an ordinary clip of the symbol made for it, so the element keeps
        // no trace of the template or its arguments. Missing "args" are passed on as an empty
        // object.
        element.kind = ElementKind::Clip;
        const Json* args = field(e, "args");
        if (args && !args->is_object()) throw Fault{"\"args\" must be an object {parameter: value}"};
        element.symbol = links.useTemplate(readString(value, kind), args ? *args : Json::object());
    }
}

// Builds one element from JSON whose names and repeats are already substituted. The symbol's
// frames and labels must be complete. The order matters inside as well: the span comes first
// because the first keyframe stands on firstFrame and every key is checked against it.
ElementDef readElement(const Json& e, const Symbol& symbol, SymbolLinks& links) {
    if (!e.is_object()) throw Fault{"an element must be an object"};
    std::string_view kind;
    for (std::string_view candidate : kKinds) {
        if (!e.contains(std::string(candidate))) continue;
        // The search goes on after a match so that a second kind is noticed; stopping at the first
        // would let the other one be taken for an unknown key.
        if (!kind.empty()) {
            throw Fault{"both " + inQuotes(kind) + " and " + inQuotes(candidate) + " given: an element is one thing"};
        }
        kind = candidate;
    }
    if (kind.empty()) {
        throw Fault{
            "no kind: an element needs one of rect, roundRect, ellipse, polygon, line, text, clip, use or "
            "repeat"};
    }
    ElementDef element;
    if (const Json* name = field(e, "name")) {
        element.name = readString(*name, "name");
        if (element.name.empty()) throw Fault{"\"name\" is empty"};
    }
    const FrameRefs refs(symbol);
    std::tie(element.firstFrame, element.lastFrame) = readSpan(field(e, "frames"), refs, symbol);
    readKind(kind, e, links, element);

    // The element's own "at", "scale", "alpha", "visible" and "tween" become the keyframe on its
    // first frame, so keys is never empty. An element at [10, 20] on frames 5-20 with one key
    // {frame 10, alpha 0.5} gets keyframes on 5 and 10, both at [10, 20].
    Keyframe first{element.firstFrame, Placement{}, false};
    readPlacement(e, first.at);
    if (const Json* tween = field(e, "tween")) first.tween = readBool(*tween, "tween");
    element.keys.push_back(first);
    if (const Json* keys = field(e, "keys")) readKeys(*keys, refs, element);
    if (const Json* mask = field(e, "mask")) element.mask = readRect(*mask, "mask");
    element.whileShown = readSiblingNames(field(e, "whileShown"), "whileShown");
    element.whileHidden = readSiblingNames(field(e, "whileHidden"), "whileHidden");
    return element;
}

// The instance name of an element, read ahead so that a fault anywhere in it can name it.
std::string nameAhead(const Json& item, const Scope& scope) {
    if (!item.is_object() || !item.contains("name")) return {};
    try {
        const Json name = resolve(item.at("name"), scope);
        return name.is_string() ? name.get<std::string>() : std::string();
    } catch (const Fault&) {
        // Dropped on purpose: the name is resolved again with the whole element, and a fault in it
        // is then raised with the element's place in front.
        return {};
    }
}

// Works in three passes: read and expand every item, refuse names that clash, then check the
// siblings named by whileShown and whileHidden. The last needs the name table of the second in
// full, since an element may name one that comes later. `origins` and symbol.elements are matched
// by index, which requires symbol.elements to be empty on entry.
void readElements(const Json& value, const Scope& scope, SymbolLinks& links, Symbol& symbol) {
    if (!value.is_array()) throw Fault{"\"elements\" must be a list"};
    std::vector<std::string> origins;  // how each element is named in messages
    // One element per item at least (a repeat gives more): the list is not grown one by one.
    symbol.elements.reserve(symbol.elements.size() + value.size());
    origins.reserve(value.size());
    int index = 0;
    for (const Json& item : value) {
        ++index;
        const std::string place = "element " + std::to_string(index);
        // Starts again for each item, so the limit on repeated items holds for one entry of the
        // list and not for the list as a whole.
        int produced = 0;
        try {
            expandListItem(item, scope, produced,
                           [&](const Json& raw, const Scope& inner, const std::string& bindings) {
                               // Builds names such as "element 3 [i=2] (door)": the place in the
                               // art's list, the repeat variables if there are any, and the
                               // instance name if it can be read.
                               std::string origin = bindings.empty() ? place : place + " [" + bindings + "]";
                               const std::string name = nameAhead(raw, inner);
                               if (!name.empty()) origin += " (" + name + ")";
                               try {
                                   // Most elements hold nothing to substitute: read as they are, uncopied.
                                   if (!needsResolving(raw)) symbol.elements.push_back(readElement(raw, symbol, links));
                                   else symbol.elements.push_back(readElement(resolve(raw, inner), symbol, links));
                               } catch (const Fault& fault) {
                                   throw LocatedFault{origin + ": " + fault.message};
                               }
                               // Reached only when the element was stored, which keeps the two
                               // lists in step.
                               origins.push_back(origin);
                           });
        } catch (const LocatedFault& fault) {
            throw Fault{fault.message};
        } catch (const Fault& fault) {
            // Faults of the repeat itself, such as a missing bound or too many items, belong to no
            // single element and get only the place in the list.
            throw Fault{place + ": " + fault.message};
        }
    }
    // Code finds children by name, so one name may not stand for two elements on the same frame. The
    // spans of one name seen so far never overlap (the first overlap is refused), so they are kept in
    // frame order and each new element looks only at the spans it could meet: n log n for any art.
    const auto& elements = symbol.elements;
    // The keys are views of the names inside symbol.elements, so that list must not grow or change
    // while this table is in use. Each inner map goes from a span's first frame to the element's
    // index.
    std::unordered_map<std::string_view, std::map<int, std::size_t>> spansByName;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name.empty()) continue;
        const int first = elements[i].firstFrame, last = elements[i].lastFrame;
        auto& spans = spansByName[elements[i].name];
        // Of the spans that start at or before `first`, only the last can reach it, as they do not
        // overlap; hence one step back. With 1-5 and 10-15 stored, a new 4-12 finds 10, steps back
        // to 1, and meets both.
        auto it = spans.upper_bound(first);
        if (it != spans.begin()) --it;
        std::optional<std::size_t> clash;  // the earliest element met, as a scan in element order finds it
        for (; it != spans.end() && it->first <= last; ++it) {
            // Can be true only for the span stepped back to; those after it start later than
            // `first`.
            if (elements[it->second].lastFrame < first) continue;
            if (!clash || it->second < *clash) clash = it->second;
        }
        if (clash) {
            const std::size_t j = *clash;
            // The frame named is the first one the two share: for 4-12 against 1-5 that is the
            // larger start, 4.
            throw Fault{origins[i] + ": the name " + inQuotes(elements[i].name) + " is already used by " + origins[j] +
                        " on frame " + std::to_string(std::max(first, elements[j].firstFrame))};
        }
        // Always inserts: a stored span with the same first frame would have been a clash above.
        spans.emplace(first, i);
    }
    // An element shown with its siblings names siblings that stand beside it: a misspelt name would
    // hide it (or show it) for good.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (const auto* list : {&elements[i].whileShown, &elements[i].whileHidden}) {
            for (const std::string& name : *list) {
                const auto spans = spansByName.find(name);
                // One shared frame is enough: 1-10 and 10-20 stand beside each other on frame 10.
                // An element does not count as its own sibling, and since a name may be used on
                // several separate spans, any one of them will do.
                const bool beside = spans != spansByName.end() &&
                                    std::any_of(spans->second.begin(), spans->second.end(), [&](const auto& span) {
                                        const ElementDef& other = elements[span.second];
                                        return span.second != i && other.firstFrame <= elements[i].lastFrame &&
                                               elements[i].firstFrame <= other.lastFrame;
                                    });
                if (!beside)
                    throw Fault{origins[i] + ": " + inQuotes(list == &elements[i].whileShown ? "whileShown" : "whileHidden") +
                                " names " + inQuotes(name) + ", which is no other element on its frames"};
            }
        }
    }
}

}  // namespace

// The order is fixed by what depends on what: labels are checked against frameCount, and elements
// against both. A key that is absent leaves the value `out` came with. After a fault `out` may be
// partly filled, so the caller should not use it.
void readSymbolBody(const Json& body, const Scope& scope, SymbolLinks& links, Symbol& out) {
    if (!body.is_object()) throw Fault{"a symbol must be an object"};
    checkKeys(body, {"frames", "labels", "autoplay", "elements"}, "for a symbol");
    if (const Json* frames = field(body, "frames"))
        out.frameCount = readWhole(resolve(*frames, scope), "frames", 1, kMaxFrames);
    if (const Json* labels = field(body, "labels")) readLabels(resolve(*labels, scope), out);
    if (const Json* autoplay = field(body, "autoplay")) out.autoplay = readBool(resolve(*autoplay, scope), "autoplay");
    // Passed on unresolved, unlike the keys above: readElements substitutes item by item, so that
    // each element sees its own repeat variables and a fault can name the element.
    if (const Json* elements = field(body, "elements")) readElements(*elements, scope, links, out);
}

}  // namespace latchkey::platform::art
