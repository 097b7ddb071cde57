// Places, findings and the expectations of the checks.
#include "platform/art_check/lint_context.h"

#include <algorithm>

namespace latchkey::artlint {

using platform::ElementDef;
using platform::ElementKind;

// Resolves named children to places in the art, states expectations about them and collects a line
// for each one that fails. A check usually starts at root(), steps down with child() or find(),
// and passes the resulting place to the label and frame checks. Those go quiet on a null place or
// one without a symbol, so a missing clip is reported once and not again by what depends on it.
// Failures pass through report() to add(), which compares the fault without its namedBy part.
void Findings::add(const std::string& fault, const std::string& namedBy) {
    if (std::find(faults_.begin(), faults_.end(), fault) != faults_.end()) return;
    faults_.push_back(fault);
    lines_.push_back(fault + "; named by " + namedBy);
}

// The place borrows the symbol by address, so the symbol must outlive it.
PlacePtr Lint::root(const platform::Symbol& symbol, std::string path) {
    auto place = std::make_shared<Place>();
    place->symbol = &symbol;
    place->path = path.empty() ? symbol.name : std::move(path);
    return place;
}

const ElementDef* Lint::element(const PlacePtr& parent, std::string_view name, int frame) const {
    if (!parent || !parent->symbol) return nullptr;
    return resolver_.element(*parent->symbol, name, frame);
}

namespace {

bool fits(const ElementDef& e, Need need) {
    switch (need) {
        case Need::Any: return true;
        case Need::Clip: return e.kind == ElementKind::Clip;
        case Need::Text: return e.kind == ElementKind::Text;
    }
    return false;
}

const char* needText(Need need) {
    switch (need) {
        case Need::Clip: return "a clip";
        case Need::Text: return "a text field";
        case Need::Any: break;
    }
    return "an element";
}

}  // namespace

// Absent and wrong-kind children both give null here; child() tells them apart. The new place
// holds its parent by shared pointer, which keeps the whole chain up to the root alive.
PlacePtr Lint::find(const PlacePtr& parent, std::string_view name, int frame, Need need) const {
    const ElementDef* e = element(parent, name, frame);
    if (!e || !fits(*e, need)) return nullptr;
    auto place = std::make_shared<Place>();
    // Null for a shape or text field, so such a place has a path but nothing can be looked up
    // inside it.
    place->symbol = resolver_.symbolOf(*e);
    place->path = parent->path + "/" + std::string(name);
    place->parent = parent;
    place->parentFrame = frame;
    return place;
}

PlacePtr Lint::child(const PlacePtr& parent, std::string_view name, int frame, const std::string& namedBy, Need need) {
    if (!parent || !parent->symbol) return nullptr;
    const ElementDef* e = element(parent, name, frame);
    const std::string where = ArtResolver::frameText(*parent->symbol, frame);
    if (!e) {
        report(parent, "no child \"" + std::string(name) + "\" on " + where, namedBy);
        return nullptr;
    }
    if (!fits(*e, need)) {
        report(
            parent,
            "child \"" + std::string(name) + "\" on " + where + " is " + kindText(e->kind) + ", not " + needText(need),
            namedBy);
        return nullptr;
    }
    // Repeats the lookup that has just passed, so that places are built in one spot only.
    return find(parent, name, frame, need);
}

std::optional<int> Lint::label(const PlacePtr& at, std::string_view label, const std::string& namedBy) {
    if (!at || !at->symbol) return std::nullopt;
    auto frame = ArtResolver::labelFrame(*at->symbol, label);
    if (!frame) report(at, "no label \"" + std::string(label) + "\"", namedBy);
    return frame;
}

void Lint::labelOn(const PlacePtr& at, std::string_view label, int frame, const std::string& namedBy) {
    // The parameter hides the method of the same name, hence this->. A missing label is reported
    // inside that call, leaving only a wrong frame to report here.
    auto found = this->label(at, label, namedBy);
    if (found && *found != frame)
        report(at,
               "label \"" + std::string(label) + "\" is on frame " + std::to_string(*found) + ", not on frame " +
                   std::to_string(frame),
               namedBy);
}

void Lint::framesAtLeast(const PlacePtr& at, int frames, const std::string& namedBy) {
    if (!at || !at->symbol || at->symbol->frameCount >= frames) return;
    const int have = at->symbol->frameCount;
    report(at,
           "has " + std::to_string(have) + (have == 1 ? " frame" : " frames") + ", needs at least " +
               std::to_string(frames),
           namedBy);
}

void Lint::frameAfter(const PlacePtr& at, int frame, const std::string& namedBy) {
    // Frames count from 1, so the last frame equals frameCount: in a symbol of 8 frames, frame 7
    // passes and frame 8 is reported.
    if (!at || !at->symbol || frame < at->symbol->frameCount) return;
    report(at, "has no frame after " + ArtResolver::frameText(*at->symbol, frame) + " to play on to", namedBy);
}

void Lint::report(const PlacePtr& at, const std::string& what, const std::string& namedBy) {
    const std::string symbol = at && at->symbol ? at->symbol->name : "art";
    const std::string path = at ? at->path : std::string();
    // The path is left out when it only repeats the symbol name, as it does for a root made
    // without its own path.
    findings_.add(symbol + ": " + what + (path.empty() || path == symbol ? "" : " (at " + path + ")"), namedBy);
}

}  // namespace latchkey::artlint
