// The shapes and texts the display list may show soon, with the transform each would be drawn at, so
// that a renderer can make what it keeps of them (pixel rows, set text) before the frame that first
// shows them: entering a room, opening a close-up or a window then costs a frame no more than any
// other repaint.
//
// Found from the clips on the stage, shown or hidden, that are not playing: their own shapes and
// texts (as the game has set them), and the shapes and texts of every frame of their symbols, down
// through the symbols those frames place (each element on each of its keyframes, where it stands
// when the timeline puts it there). The transforms are composed exactly as the stage painter
// composes them, so that a renderer keying what it keeps by transform finds them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/geometry.h"
#include "platform/stage.h"
#include "platform/symbol.h"

namespace latchkey::platform {

// The art's, or a clip's (which points into the art): valid as long as the art.
struct ShapeAhead {
    const ShapeDef* shape = nullptr;
    Affine toStage;
};
struct TextAhead {
    const TextDef* def = nullptr;
    std::string text;
    Affine toStage;
};
struct PaintFound {
    std::vector<ShapeAhead> shapes;
    std::vector<TextAhead> texts;
};

class PaintAhead {
public:
    // Shapes found at most in one call (and symbols walked at most, deep in the art): a larger tree
    // is covered by later calls as its clips come on stage.
    static constexpr std::size_t kMostPerCall = 20000;

    // Appends to `found` the shapes under the stage not given by an earlier call, and the texts of
    // the text fields on it (whose texts the game may have changed since). Calls on a stage that did
    // not change find no new shape and cost a walk of the clips on it.
    void collect(const Stage& stage, PaintFound& found);
    // Forgets what earlier calls gave (the renderer dropped what it had made of them).
    void forget() { seen_.clear(); }

private:
    struct Seen {
        const void* what;  // a shape or a symbol
        Affine at;
        bool operator==(const Seen& o) const {
            return what == o.what && at.sx == o.at.sx && at.sy == o.at.sy && at.tx == o.at.tx && at.ty == o.at.ty;
        }
    };
    struct SeenHash {
        std::size_t operator()(const Seen& s) const;
    };
    // True the first time (what, at) comes, and while the budget lasts.
    bool firstSight(const void* what, const Affine& at);
    void walkLive(const Clip& clip, const Affine& parentToStage, const ArtLibrary& art, PaintFound& found);
    void walkSymbol(const Symbol& symbol, const Affine& toStage, const ArtLibrary& art, int depth,
                    PaintFound& found);

    std::unordered_set<Seen, SeenHash> seen_;
    std::size_t budget_ = 0;
};

}  // namespace latchkey::platform
