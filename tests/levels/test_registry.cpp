// The registry counts the levels from their folders (level1, level2, ... without a gap) and reads each
// one's walkthrough link from its sheet; a level is added by its folder alone.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "levels/registry.h"

namespace latchkey::levels {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test's level folders, removed after it.
class LevelsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("latchkey-registry-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Level k of the shipped game, as folder `name` here.
    void shipped(int k, const std::string& name) {
        fs::create_directory_symlink(defaultLevelsDir() / ("level" + std::to_string(k)), dir_ / name);
    }
    // A small level k whose sheet's first lines are `head` (a walkthrough, or nothing).
    void small(int k, const std::string& head) {
        fs::create_directories(dir_ / ("level" + std::to_string(k)));
        std::ofstream(dir_ / ("level" + std::to_string(k)) / "level.json")
            << "{\"level\": " << k << ", \"store\": \"s" << k << "\", " << head
            << "\"counts\": {\"flags\": 0, \"hotspots\": 0, \"items\": 0, \"rooms\": 1}, "
            << "\"completion\": {}, \"arrows\": {}}\n";
    }

    fs::path dir_;
};

TEST(Registry, TheShippedLevelsAreCountedFromTheirFoldersWithTheirWalkthroughs) {
    const Registry registry = Registry::open(defaultLevelsDir());
    ASSERT_EQ(registry.refusal(), "");
    EXPECT_EQ(registry.count(), 3);
    EXPECT_EQ(registry.walkthrough(1), "https://latchkey.example.com/walkthrough/level1");
    EXPECT_EQ(registry.walkthrough(2), "https://latchkey.example.com/walkthrough/level2");
    EXPECT_EQ(registry.walkthrough(3), "https://latchkey.example.com/walkthrough/level3");
    for (const int outside : {-1, 0, registry.count() + 1}) {
        EXPECT_TRUE(registry.walkthrough(outside).empty()) << outside;
        EXPECT_EQ(registry.tables(outside), nullptr) << outside;
    }
}

TEST_F(LevelsFolder, ALevelIsAddedByItsFolderAlone) {
    shipped(1, "level1");
    small(2, "");
    // Not level folders: they count for nothing.
    fs::create_directories(dir_ / "level02");
    fs::create_directories(dir_ / "levels");
    std::ofstream(dir_ / "level3");
    const Registry registry = Registry::open(dir_);
    ASSERT_EQ(registry.refusal(), "");
    EXPECT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.walkthrough(1), "https://latchkey.example.com/walkthrough/level1");
    EXPECT_TRUE(registry.walkthrough(2).empty()) << "a sheet without a walkthrough names none";
    ASSERT_NE(registry.tables(2), nullptr);
    EXPECT_EQ(registry.tables(2)->storeName, "s2");
}

TEST_F(LevelsFolder, AGapInTheNumbersIsRefused) {
    shipped(1, "level1");
    shipped(3, "level3");
    const Registry registry = Registry::open(dir_);
    EXPECT_EQ(registry.refusal(), (dir_ / "level3").generic_string() +
                                      ": there is no level2 before it (the levels are numbered from 1 without a gap)");
    EXPECT_EQ(registry.count(), 1) << "the levels before the gap";
    EXPECT_EQ(registry.tables(1), nullptr);
}

TEST_F(LevelsFolder, AFolderWithoutLevelsIsRefused) {
    EXPECT_EQ(Registry::open(dir_).refusal(), dir_.generic_string() + ": no level folders (level1, level2, ...)");
    EXPECT_EQ(Registry::open(dir_ / "absent").refusal(),
              (dir_ / "absent").generic_string() + ": no level folders (level1, level2, ...)");
}

TEST_F(LevelsFolder, AFolderHoldingAnotherLevelsSheetIsRefused) {
    shipped(2, "level1");
    EXPECT_EQ(Registry::open(dir_).refusal(), (dir_ / "level1").generic_string() + ": the sheet says it is level 2");
}

// Each level keeps its own save slot: a second level naming the first one's store would set its slot
// aside and overwrite it.
TEST_F(LevelsFolder, TwoLevelsSharingAStoreAreRefused) {
    shipped(1, "level1");
    small(2, "");
    small(3, "");
    std::ofstream(dir_ / "level3" / "level.json")
        << "{\"level\": 3, \"store\": \"torvi1\", \"counts\": {\"flags\": 0, \"hotspots\": 0, \"items\": 0, "
        << "\"rooms\": 1}, \"completion\": {}, \"arrows\": {}}\n";
    const Registry registry = Registry::open(dir_);
    EXPECT_EQ(registry.refusal(),
              (dir_ / "level3").generic_string() +
                  ": the store \"torvi1\" is level 1's already (each level keeps its own save slot)");
    EXPECT_EQ(registry.tables(1), nullptr) << "a refused registry gives no level";
}

// The walkthrough is read as strictly as the other fields: a text, and not an empty one.
TEST_F(LevelsFolder, AWalkthroughThatIsNoLinkIsRefused) {
    small(1, "\"walkthrough\": 7, ");
    const std::string notText = Registry::open(dir_).refusal();
    EXPECT_NE(notText.find("/walkthrough"), std::string::npos) << notText;
    fs::remove_all(dir_ / "level1");
    small(1, "\"walkthrough\": \"\", ");
    EXPECT_EQ(Registry::open(dir_).refusal(), (dir_ / "level1" / "level.json").generic_string() +
                                                  ": line 1: /walkthrough: the walkthrough needs a link");
}

}  // namespace
}  // namespace latchkey::levels
