// Two copies of the program on one data folder: the first holds the folder and saves; the second says
// that another copy holds the saves and plays without saving, so neither spoils the other's slot.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app::testing {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramSpec headlessOn(const fs::path& data) {
    return ProgramSpec{{"--headless", "--script", "-", "--data-dir", data.string(), "--android", "no"}, {}, {}};
}

// Into level 1's first room, where a focus loss saves; prints a line once there.
constexpr const char* kIntoLevel1 =
    "wait 4200\ntap play_btn\ntap next_btns\ntap L1\nwait 2500\ntap @level/Play_level\nwait 500\nprint exists @level\n";

TEST(TwoCopies, TheSecondCopyOnAFolderSaysSoAndSavesNothing) {
    TempDir data;
    const fs::path slot = data.path() / "torvi1.json";
    ChildProgram first(headlessOn(data.path()));
    first.write(kIntoLevel1);
    ASSERT_TRUE(first.readLine(30000).has_value()) << "the first copy did not reach level 1";
    first.write("wait 1000\nfocus lost\nfocus gained\nprint exists @level\n");
    ASSERT_TRUE(first.readLine(30000).has_value());
    ASSERT_TRUE(fs::exists(slot)) << "the first copy saved nothing";
    const std::string firstSlot = readFile(slot);

    // The second copy plays on to a save of its own, longer into the level.
    const auto second = runProgram(headlessOn(data.path()),
                                   std::string(kIntoLevel1) + "wait 7000\nfocus lost\nfocus gained\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("latchkey: another copy of the game holds the saves in " + data.path().string() +
                              "; this one plays without saving"),
              std::string::npos)
        << "the second copy did not say why it saves nothing: " << second.err;
    EXPECT_EQ(readFile(slot), firstSlot) << "the second copy wrote over the first's slot";
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "a temporary file is left: " << entry.path();

    // The first copy goes on saving as if alone; once it ends, the next copy holds the folder.
    first.write("wait 1000\nfocus lost\nfocus gained\n");
    const auto firstEnd = first.finish();
    EXPECT_EQ(firstEnd.status, 0) << firstEnd.err;
    EXPECT_EQ(firstEnd.err.find("cannot save"), std::string::npos) << firstEnd.err;
    EXPECT_EQ(firstEnd.err.find("another copy"), std::string::npos) << firstEnd.err;
    const auto third = runProgram(headlessOn(data.path()), "wait 100\n");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err.find("another copy"), std::string::npos) << "the folder stayed held: " << third.err;
}

}  // namespace
}  // namespace latchkey::app::testing
