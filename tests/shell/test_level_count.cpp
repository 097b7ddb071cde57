// The shell is sized by the number of levels it is given: a field of each level by its number, and a
// walkthrough link for each level in the settings.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenario_context.h"
#include "app/session.h"
#include "shell/main_class.h"
#include "shell/settings.h"

namespace latchkey {
namespace {

class LevelCount : public ::testing::Test {
protected:
    // The names of the fields of a shell on a small art, given `levels` levels with no level
    // objects.
    std::vector<std::string> fieldsOfAShellWith(int levels) {
        std::string error;
        auto folder = app::TemporaryFolder::create(error);
        EXPECT_TRUE(folder) << error;
        if (!folder) return {};
        app::Options options;
        options.headless = true;
        options.artDirs = {std::string(LATCHKEY_TEST_DATA) + "/app/fixtures/level_art"};
        auto session = app::Session::create(options, folder->path(), services_.host(), error,
                                            [levels](const platform::Services& s) {
                                                return std::make_unique<MainClass>(
                                                    s, levels,
                                                    [](int, platform::ClipRef, const platform::Services&,
                                                       engine::ShellLink&) { return std::shared_ptr<engine::Level>(); });
                                            });
        EXPECT_TRUE(session) << error;
        return session ? session->game().shellFields().names() : std::vector<std::string>{};
    }

    app::HeadlessServices services_;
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

TEST(LevelSettings, EveryLevelHasItsWalkthroughAndOtherNumbersNone) {
    EXPECT_EQ(settings::walkthroughOf(1), "https://latchkey.example.com/walkthrough/level1");
    EXPECT_EQ(settings::walkthroughOf(3), "https://latchkey.example.com/walkthrough/level3");
    for (const int outside : {-1, 0, static_cast<int>(settings::WalkIdArr.size()) + 1})
        EXPECT_TRUE(settings::walkthroughOf(outside).empty()) << outside;
}

}  // namespace
}  // namespace latchkey
