// Builds small art libraries in code, for tests that need clips without going through the loader.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/stage.h"
#include "platform/symbol.h"

namespace latchkey::platform::testing {

class ArtBuilder {
public:
    ArtBuilder() : art_(std::make_shared<ArtLibrary>()) {}

    // A symbol of `frames` frames with labels given as {frame, name}.
    ArtBuilder& symbol(const std::string& name, int frames, std::vector<std::pair<int, std::string>> labels = {},
                       bool autoplay = false) {
        auto symbol = std::make_shared<Symbol>();
        symbol->name = name;
        symbol->file = "test.json";
        symbol->frameCount = frames;
        symbol->labels = std::move(labels);
        symbol->autoplay = autoplay;
        current_ = symbol.get();
        art_->symbols[name] = symbol;
        if (art_->mainSymbol.empty()) art_->mainSymbol = name;
        return *this;
    }

    // An instance of `symbolName` named `name` on frames first..last of the current symbol.
    ArtBuilder& clip(const std::string& name, const std::string& symbolName, int first, int last, double x = 0,
                     double y = 0) {
        ElementDef def;
        def.kind = ElementKind::Clip;
        def.name = name;
        def.symbol = symbolName;
        def.firstFrame = first;
        def.lastFrame = last;
        def.keys.push_back({first, Placement{x, y}, false});
        current_->elements.push_back(std::move(def));
        return *this;
    }

    ArtBuilder& rect(Rect box, int first = 1, int last = 1, const std::string& name = {}) {
        ElementDef def;
        def.kind = ElementKind::Shape;
        def.name = name;
        def.shape.kind = ShapeKind::Rect;
        def.shape.box = box;
        def.shape.fill = Color{200, 0, 0, 255};
        def.firstFrame = first;
        def.lastFrame = last;
        def.keys.push_back({first, Placement{}, false});
        current_->elements.push_back(std::move(def));
        return *this;
    }

    ArtBuilder& text(const std::string& name, const std::string& content, Rect box, int first = 1, int last = 1) {
        ElementDef def;
        def.kind = ElementKind::Text;
        def.name = name;
        def.text.text = content;
        def.text.box = box;
        def.firstFrame = first;
        def.lastFrame = last;
        def.keys.push_back({first, Placement{}, false});
        current_->elements.push_back(std::move(def));
        return *this;
    }

    // The colours of the last shape added (a stroke, when given, `width` wide), and its kind.
    ArtBuilder& paint(Color fill, std::optional<Color> stroke = {}, double width = 1) {
        ShapeDef& shape = current_->elements.back().shape;
        shape.fill = fill;
        shape.stroke = stroke;
        shape.strokeWidth = width;
        return *this;
    }
    ArtBuilder& kind(ShapeKind kind) {
        current_->elements.back().shape.kind = kind;
        return *this;
    }

    // Further keyframe for the last element added.
    ArtBuilder& key(int frame, Placement at, bool tween = false) {
        current_->elements.back().keys.push_back({frame, at, tween});
        return *this;
    }
    ArtBuilder& tweenFromFirstKey() {
        current_->elements.back().keys.front().tween = true;
        return *this;
    }
    ArtBuilder& mask(Rect box) {
        current_->elements.back().mask = box;
        return *this;
    }

    std::shared_ptr<const ArtLibrary> build() const { return art_; }

private:
    std::shared_ptr<ArtLibrary> art_;
    Symbol* current_ = nullptr;
};

// A stage with an instance of the art's "Main" on it, as the game puts its main timeline there.
struct StageWithMain {
    Stage stage;
    ClipRef main;
    explicit StageWithMain(std::shared_ptr<const ArtLibrary> art) : stage(std::move(art)) {
        auto clip = stage.create("Main");
        stage.rootPtr()->addChild(clip);
        main = clip;
    }
};

}  // namespace latchkey::platform::testing
