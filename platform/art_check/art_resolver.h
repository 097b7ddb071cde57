// Answers the one question every check of the art lint asks: does symbol S show a child named X on
// frame f, and what is that child (which symbol, or a shape or text field)? It reads the loaded
// symbols and their elements' frame spans directly; no stage or clip is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/symbol.h"

namespace latchkey::artlint {

class ArtResolver {
public:
    explicit ArtResolver(const platform::ArtLibrary& art) : art_(art) {}

    const platform::ArtLibrary& art() const { return art_; }
    const platform::Symbol* symbol(std::string_view name) const { return art_.find(name); }

    // The element named `name` that `owner` shows on `frame`: the topmost one, as a clip's child
    // lookup finds it. Null when none stands on that frame.
    const platform::ElementDef* element(const platform::Symbol& owner, std::string_view name, int frame) const;
    // The symbol a clip element instantiates; null for shapes and text fields.
    const platform::Symbol* symbolOf(const platform::ElementDef& element) const;

    // The frame a label stands on.
    static std::optional<int> labelFrame(const platform::Symbol& symbol, std::string_view label);
    // "frame 8 \"a3\"" when a label starts on that frame, else "frame 8": how messages name a frame.
    static std::string frameText(const platform::Symbol& symbol, int frame);

private:
    const platform::ArtLibrary& art_;
};

// "a clip", "a shape", "a text field": how messages name an element's kind.
std::string kindText(platform::ElementKind kind);

}  // namespace latchkey::artlint
