// The art lint's child lookup: which element a symbol shows under a name on a frame, as a clip's
// child lookup would find it.
#include <gtest/gtest.h>

#include <string>

#include "platform/art_loader.h"
#include "platform/art_check/art_resolver.h"

namespace latchkey::artlint {
namespace {

// Two elements share the name "lamp" on adjoining spans, the last one has no name, and "Lamp"
// exists as a symbol but not as an element name. The lookup cases below depend on these three
// things, so keep them when editing the art. A span such as [1, 2] includes both its ends, and a
// single number such as 5 means that one frame.
const char* const kArt = R"json({
  "main": "Room",
  "symbols": {
    "Room": {
      "frames": 6, "labels": { "a1": 1, "a3": 3 },
      "elements": [
        { "clip": "Lamp", "name": "lamp", "frames": [1, 2] },
        { "rect": [0, 0, 5, 5], "name": "lamp", "frames": [3, 4] },
        { "text": "hi", "name": "note", "box": [0, 0, 5, 5], "frames": 5 },
        { "rect": [0, 0, 5, 5], "name": "back", "frames": [1, 6] },
        { "clip": "Lamp", "frames": 6 }
      ]
    },
    "Lamp": {}
  }
})json";

// One row of the lookup table. In rows with found false, kind and symbol are placeholders: the
// loop moves on before it compares them.
struct Lookup {
    const char* name;
    int frame;
    bool found;
    platform::ElementKind kind;
    const char* symbol;  // for clips
};

TEST(ArtResolver, FindsTheElementOnItsSpan) {
    const auto loaded = platform::loadArtSources({{"room.json", kArt}});
    ASSERT_TRUE(loaded.art) << loaded.error;
    const ArtResolver resolver(*loaded.art);
    const platform::Symbol& room = *resolver.symbol("Room");
    using K = platform::ElementKind;
    // The frames sit at span edges: "lamp" is a clip on frame 2, a shape on frame 3 and gone on
    // frame 5. An empty name must not match the unnamed element on frame 6, and neither must its
    // symbol name, "Lamp".
    const Lookup cases[] = {
        {"lamp", 1, true, K::Clip, "Lamp"}, {"lamp", 2, true, K::Clip, "Lamp"}, {"lamp", 3, true, K::Shape, ""},
        {"lamp", 5, false, K::Shape, ""},   {"note", 5, true, K::Text, ""},     {"note", 4, false, K::Text, ""},
        {"back", 6, true, K::Shape, ""},    {"", 6, false, K::Clip, ""},        {"Lamp", 6, false, K::Clip, ""},
    };
    for (const auto& c : cases) {
        const platform::ElementDef* e = resolver.element(room, c.name, c.frame);
        const std::string what = std::string("\"") + c.name + "\" on frame " + std::to_string(c.frame);
        ASSERT_EQ(e != nullptr, c.found) << what << ": expected " << (c.found ? "an element" : "none");
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind) << what << ": got " << kindText(e->kind);
        const platform::Symbol* symbol = resolver.symbolOf(*e);
        // A shape or text has no symbol, so a null result is turned into an empty string to match
        // the "" in its row.
        EXPECT_EQ(symbol ? symbol->name : std::string(), c.symbol) << what;
    }
}

TEST(ArtResolver, NamesFramesByTheirLabels) {
    const auto loaded = platform::loadArtSources({{"room.json", kArt}});
    ASSERT_TRUE(loaded.art) << loaded.error;
    const platform::Symbol& room = *loaded.art->find("Room");
    EXPECT_EQ(ArtResolver::frameText(room, 3), "frame 3 \"a3\"");
    // Frame 4 has no label of its own, and the text must not borrow "a3" from the frame before it.
    EXPECT_EQ(ArtResolver::frameText(room, 4), "frame 4");
    EXPECT_EQ(ArtResolver::labelFrame(room, "a3"), 3);
    EXPECT_FALSE(ArtResolver::labelFrame(room, "a2").has_value());
}

}  // namespace
}  // namespace latchkey::artlint
