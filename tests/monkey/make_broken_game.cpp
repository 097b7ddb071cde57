// The engine's test level with a fault planted for the monkey to find: once an item is in the panel,
// the third tap anywhere in the level puts the panel's first item in again, so that the panel holds
// it twice. It takes a pick-up and taps after it, which random play reaches only now and then, and
// which a shrunk scenario must keep while it drops the rest.
#include "shell/shell_contract.h"
#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey {
namespace {

constexpr int kTapsBeforeTheFault = 3;

class PanelTwiceTestLevel : public testlevel::TestLevel {
public:
    PanelTwiceTestLevel(platform::ClipRef root, const platform::Services& services)
        : testlevel::TestLevel(std::move(root), services) {
        GAME_LEVEL->addListener(platform::ClipEvent::Click, key(), [this](const platform::ClipEventInfo&) {
            if (GME_ARRAY.empty() || ++tapsWithAnItem_ != kTapsBeforeTheFault) return;
            GME_ARRAY.push_back(GME_ARRAY.front());
        });
    }
    ~PanelTwiceTestLevel() override { GAME_LEVEL->removeListener(platform::ClipEvent::Click, key()); }

private:
    platform::HandlerKey key() const { return {this, "plantedPanelFault"}; }
    int tapsWithAnItem_ = 0;
};

}  // namespace

std::unique_ptr<Game> makeGame(const platform::Services& services) {
    return testlevel::gameWithLevelOne<PanelTwiceTestLevel>(services);
}

std::vector<std::string> gameArtFaults(const platform::ArtLibrary& art) { return shellArtFaults(art); }

// The test level reads its sheet when its tables are first asked for.
std::string openGameData() { return ""; }

}  // namespace latchkey
