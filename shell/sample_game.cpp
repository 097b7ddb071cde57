// A stand-in for the shell while it is being built: the art's main timeline on the stage, and no
// fields. It lets the programs, the renderer and the scenario runner be tried on real art.
#include "shell/game.h"

namespace latchkey {
namespace {

class SampleGame : public Game {
public:
    explicit SampleGame(const platform::Services& services) : services_(services) {}

    void launch() override {
        auto& stage = services_.stage;
        if (auto main = stage.create(stage.art().mainSymbol)) {
            stage.rootPtr()->addChild(main);
            main_ = main;
        }
    }
    platform::ClipRef mainTimeline() const override { return main_; }
    bool inputLocked() const override { return main_ && !main_->childrenPointerEnabled(); }
    const platform::FieldTable& shellFields() const override { return fields_; }
    const platform::FieldTable* levelFields() const override { return nullptr; }
    std::string levelObjectName() const override { return "none"; }

private:
    platform::Services services_;
    platform::ClipRef main_;
    platform::FieldTable fields_;
};

}  // namespace

std::unique_ptr<Game> makeGame(const platform::Services& services) { return std::make_unique<SampleGame>(services); }

}  // namespace latchkey
