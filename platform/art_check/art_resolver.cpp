// The child lookup over symbols and frame spans.
#include "platform/art_check/art_resolver.h"

namespace latchkey::artlint {

using platform::ElementDef;
using platform::ElementKind;
using platform::Symbol;

const ElementDef* ArtResolver::element(const Symbol& owner, std::string_view name, int frame) const {
    // Anonymous elements are no one's named child, even though an empty name would match them.
    if (name.empty()) return nullptr;
    const ElementDef* found = nullptr;
    // Elements are listed back to front: the last match is the topmost.
    for (const ElementDef& e : owner.elements)
        if (e.name == name && e.onFrame(frame)) found = &e;
    return found;
}

const Symbol* ArtResolver::symbolOf(const ElementDef& element) const {
    return element.kind == ElementKind::Clip ? art_.find(element.symbol) : nullptr;
}

std::optional<int> ArtResolver::labelFrame(const Symbol& symbol, std::string_view label) {
    for (const auto& [frame, name] : symbol.labels)
        if (name == label) return frame;
    return std::nullopt;
}

std::string ArtResolver::frameText(const Symbol& symbol, int frame) {
    for (const auto& [at, name] : symbol.labels)
        if (at == frame) return "frame " + std::to_string(frame) + " \"" + name + "\"";
    return "frame " + std::to_string(frame);
}

std::string kindText(ElementKind kind) {
    switch (kind) {
        case ElementKind::Clip: return "a clip";
        case ElementKind::Shape: return "a shape";
        case ElementKind::Text: return "a text field";
    }
    return "an element";
}

}  // namespace latchkey::artlint
