// Text that fits its box (see text_fit.h).
#include "tools/art_lint/text_fit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/art_names.h"
#include "engine/progress/progress_state.h"

namespace latchkey::artlint {

namespace {

using platform::ElementDef;
using platform::ElementKind;
using platform::Rect;
using platform::Symbol;
using platform::TextAlign;
using platform::TextDef;

// What the game writes into the HUD's fields at their widest: a five-digit score and the full time.
struct HudField {
    // Compared with an element's whole name, case included.
    const char* name;
    std::string widest;
};

// The time comes from a freshly made ProgressState, so it follows the engine's starting value; the
// total is taken to be as wide as the score.
std::vector<HudField> hudFields() {
    const std::string score = "99999";
    return {{engine::artnames::kScoreField, score},
            {engine::artnames::kTimeField, std::to_string(engine::ProgressState{}.secondsLeft)},
            {engine::artnames::kTotalField, score}};
}

// A line break in the text is written as \n, which keeps each finding on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// Rounds to the nearest whole number for the message only. A text 80.3 wide in a box of 80 prints
// as 80 against 80, so the printed figures can look equal though the layout says it doesn't fit.
std::string number(double v) {
    std::ostringstream out;
    out << std::lround(v);
    return out.str();
}

// Elements are counted from 1 in messages, so index 0 reads "element 1".
std::string elementName(const Symbol& symbol, std::size_t index, const ElementDef& element) {
    std::string name = symbol.file + ": symbol " + symbol.name + ": element " + std::to_string(index + 1);
    if (!element.name.empty()) name += " (" + element.name + ")";
    return name;
}

// Where the laid-out lines stand inside the field's box, in the symbol's coordinates.
Rect inkBox(const TextDef& def, const platform::TextLayout& laid) {
    double x = def.box.x;
    if (def.align == TextAlign::Centre) x = def.box.x + (def.box.w - laid.width) / 2;
    if (def.align == TextAlign::Right) x = def.box.right() - laid.width;
    // The height is cut at the box's, so lines below it can't touch a neighbour; the width is left
    // as laid out.
    return Rect{x, def.box.y, laid.width, std::min(laid.height, def.box.h)};
}

// Both ends count: frames 1 to 5 and 5 to 9 share frame 5, while 1 to 4 and 5 to 9 share none.
bool shareAFrame(const ElementDef& a, const ElementDef& b) {
    return a.firstFrame <= b.lastFrame && b.firstFrame <= a.lastFrame;
}

// The texts a field could run into: the other texts of its symbol, and those of the clips placed in it
// (a box's label drawn by a template), where they stand in the symbol.
std::vector<std::pair<Rect, std::string>> neighbourTexts(const platform::ArtLibrary& art, const Symbol& symbol,
                                                         const ElementDef& field,
                                                         platform::TextMetrics& metrics) {
    std::vector<std::pair<Rect, std::string>> found;
    for (const ElementDef& other : symbol.elements) {
        // The field is recognised by address, so the caller must pass the element held in `symbol`
        // and not a copy, or the field would be found running into itself. Elements without keys
        // are skipped, which also makes the front() below valid.
        if (&other == &field || !shareAFrame(field, other) || other.keys.empty()) continue;
        if (other.kind == ElementKind::Text) {
            // A neighbour is measured with the text written in the art, even when it is a HUD
            // field itself.
            const auto laid = platform::layoutText(other.text, other.text.text, 1, metrics);
            found.emplace_back(inkBox(other.text, laid), other.text.text);
            continue;
        }
        if (other.kind != ElementKind::Clip) continue;
        const Symbol* placed = art.find(other.symbol);
        if (!placed) continue;
        // The clip is taken where its first key puts it, and only texts directly inside its symbol
        // are looked at, not those of clips nested deeper.
        const platform::Placement& at = other.keys.front().at;
        for (const ElementDef& inner : placed->elements) {
            if (inner.kind != ElementKind::Text || inner.text.text.empty()) continue;
            const auto laid = platform::layoutText(inner.text, inner.text.text, 1, metrics);
            const Rect ink = inkBox(inner.text, laid);
            // Scale first, then shift: a text at 8, 13 in a clip placed at 456, 6 with scale 1
            // stands at 464, 19.
            found.emplace_back(Rect{at.x + ink.x * at.scaleX, at.y + ink.y * at.scaleY, ink.w * at.scaleX,
                                    ink.h * at.scaleY},
                               inner.text.text);
        }
    }
    return found;
}

// The size shown is the one the layout used, which for a shrinking text can be smaller than the
// one in the art.
std::string overflow(const TextDef& def, const platform::TextLayout& laid) {
    return "needs " + number(laid.width) + " x " + number(laid.height) + " at size " + std::to_string(laid.pixelSize) +
           ", its box is " + number(def.box.w) + " x " + number(def.box.h);
}

}  // namespace

std::vector<std::string> lintTextFit(const platform::ArtLibrary& art, platform::TextMetrics& metrics) {
    const std::vector<HudField> hud = hudFields();
    std::vector<std::string> findings;
    for (const auto& [name, symbol] : art.symbols) {
        for (std::size_t i = 0; i < symbol->elements.size(); ++i) {
            const ElementDef& element = symbol->elements[i];
            if (element.kind != ElementKind::Text) continue;
            const TextDef& def = element.text;
            // A box less than a pixel across shows nothing, so nothing in it can be cut short.
            if (def.box.w < 1 || def.box.h < 1) continue;
            // Each text is tried as written; a HUD field is then tried again with its widest
            // value, so one element can give both findings.
            const auto laid = platform::layoutText(def, def.text, 1, metrics);
            if (!laid.fits)
                findings.push_back(elementName(*symbol, i, element) + ": text " + quoted(def.text) +
                                   " overflows its box (" + overflow(def, laid) + ")");
            const auto field = std::find_if(hud.begin(), hud.end(), [&](const HudField& f) { return element.name == f.name; });
            if (field == hud.end()) continue;
            const auto widest = platform::layoutText(def, field->widest, 1, metrics);
            if (!widest.fits) {
                findings.push_back(elementName(*symbol, i, element) + ": its widest value " + quoted(field->widest) +
                                   " overflows its box (" + overflow(def, widest) + ")");
                // A value that already overflows is reported once and not compared with its
                // neighbours.
                continue;
            }
            // Uses the layout of the widest value, after any shrinking. A score shrunk into a box
            // from 512 to 572 can't reach left of 512, so a label ending before that stays clear.
            const Rect ink = inkBox(def, widest);
            for (const auto& [other, text] : neighbourTexts(art, *symbol, element, metrics)) {
                if (!ink.intersects(other)) continue;
                // One finding for each text touched, so a field can appear several times.
                findings.push_back(elementName(*symbol, i, element) + ": its widest value " + quoted(field->widest) +
                                   " runs into the text " + quoted(text));
            }
        }
    }
    return findings;
}

}  // namespace latchkey::artlint
