// The shell is sized by the number of levels it is given at run time: a field of each level by its
// number. (The levels and their walkthrough links are counted and read from their folders:
// tests/levels/test_registry.cpp.)
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/art_loader.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/simulated_ads.h"
#include "platform/stage.h"
#include "platform/memory_files.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "shell/main_class.h"
#include "tests/support/simulated_phone.h"

namespace latchkey {
namespace {

// The phone's simulated services on a stage with an empty main timeline; nothing is launched.
class LevelCount : public ::testing::Test, protected testing::SimulatedPhone {
protected:
    LevelCount()
        : SimulatedPhone(platform::loadArtSources({{"main.json", R"({"main": "Main", "symbols": {"Main": {}}})"}}).art,
                         std::filesystem::temp_directory_path() / "latchkey-level-count-unused", false, false) {}

    // The names of the fields of a shell given `levels` levels, with no level objects.
    std::vector<std::string> fieldsOfAShellWith(int levels) {
        MainClass shell(services_, levels, [](int, platform::ClipRef, const platform::Services&, engine::ShellLink&) {
            return std::shared_ptr<engine::Level>();
        });
        return shell.shellFields().names();
    }
};

TEST_F(LevelCount, EachLevelHasItsObjectAndRootFieldsAndNoneBeyond) {
    for (const int levels : {1, 2, 4}) {
        const auto names = fieldsOfAShellWith(levels);
        auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
        for (int k = 1; k <= levels; ++k) {
            EXPECT_TRUE(has("Obj" + std::to_string(k))) << k << " of " << levels;
            EXPECT_TRUE(has("GAME_MC_SUB_LEVEL" + std::to_string(k))) << k << " of " << levels;
        }
        EXPECT_FALSE(has("Obj" + std::to_string(levels + 1))) << levels;
        EXPECT_FALSE(has("GAME_MC_SUB_LEVEL" + std::to_string(levels + 1))) << levels;
        EXPECT_FALSE(has("Obj0"));
    }
}

}  // namespace
}  // namespace latchkey
