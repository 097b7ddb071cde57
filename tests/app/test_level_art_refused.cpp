// The game refuses at start the art of a level that fails the checks the art lint makes of what the
// code needs of it, with the lint's lines, rather than start and show a blank level.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedArt = fs::path(LATCHKEY_TEST_DATA).parent_path() / "art";

// A copy of the shipped art with every element of Level2Root taken out.
void copyWithLevel2RootEmptied(const fs::path& to) {
    fs::copy(kShippedArt, to, fs::copy_options::recursive);
    const fs::path root = to / "level2" / "root.json";
    nlohmann::json art = nlohmann::json::parse(std::ifstream(root));
    art["symbols"]["Level2Root"]["elements"] = nlohmann::json::array();
    std::ofstream(root) << art.dump(1);
}

ProgramResult runWithArt(const std::vector<std::string>& artArgs) {
    std::vector<std::string> args = {"--headless", "--script", "-"};
    args.insert(args.end(), artArgs.begin(), artArgs.end());
    return runProgram({args, {}, {}}, "wait 4200\nprint screen\n");
}

TEST(LevelArtAtStart, ALevelRootWithoutItsElementsIsRefusedWithTheLintsLines) {
    TempDir dir;
    const fs::path art = dir.path() / "art";
    copyWithLevel2RootEmptied(art);
    // The art as several folders, as --art takes it.
    const auto r = runWithArt({"--art", (art / "shell").string(), "--art", (art / "level1").string(), "--art",
                               (art / "level2").string(), "--art", (art / "level3").string()});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "") << "the game started";
    EXPECT_EQ(r.err.rfind("latchkey: the art of level 2 (Level2Root in " + (art / "level2" / "root.json").string() +
                              ") lacks what the game needs; the art lint finds the same ",
                          0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find("\n  Level2Root: no child \"Play_level\" on frame 1 \"PLAYPAGE\" (at Main/StartGameMc/MainGameMc2); "
                         "named by level 2: the start page (Level::showStartPage)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("level 1"), std::string::npos) << "a sound level was named: " << r.err;
}

TEST(LevelArtAtStart, TheShippedArtStarts) {
    const auto r = runWithArt({"--art", kShippedArt.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "screen = a2\n") << r.err;
}

}  // namespace
}  // namespace latchkey::app::testing
