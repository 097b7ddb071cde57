// A level's folder is read as art and save slots are: only regular files, never waiting on a FIFO's
// writer or reading a device without end, and none past the sheet's cap; each refusal is one message
// naming the file.
#include <sys/stat.h>  // mkfifo

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sheet/level_sheet.h"
#include "tests/app/temp_dir.h"

namespace latchkey::engine {
namespace {

namespace fs = std::filesystem;

const char* const kSmallSheet =
    "{\"level\": 1, \"store\": \"s1\", \"counts\": {\"flags\": 0, \"hotspots\": 0, \"items\": 0, \"rooms\": 1}, "
    "\"completion\": {}, \"arrows\": {}}\n";

struct FileCase {
    const char* name;
    std::function<void(const fs::path& file)> make;  // what stands at zz.json beside the sound level.json
    std::string error;                               // after the path of zz.json
};

class SheetFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(SheetFiles, AreRefusedUnreadWithOneMessage) {
    const app::testing::TempDir dir;
    std::ofstream(dir.path() / "level.json") << kSmallSheet;
    ASSERT_TRUE(loadLevelFolder(dir.path()).tables) << "the sound sheet alone";
    const fs::path file = dir.path() / "zz.json";
    GetParam().make(file);
    const LevelSheetResult result = loadLevelFolder(dir.path());
    EXPECT_FALSE(result.tables);
    EXPECT_EQ(result.error, file.generic_string() + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetFiles,
    ::testing::Values(
        FileCase{"aFifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, ": not a regular file"},
        FileCase{"aLinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 ": not a regular file"},
        FileCase{"aFolder", [](const fs::path& p) { fs::create_directory(p); }, ": not a regular file"},
        FileCase{"aDanglingLink", [](const fs::path& p) { fs::create_symlink("nowhere.json", p); },
                 ": cannot read the file"},
        // Whitespace is sound JSON: only the size refuses it.
        FileCase{"aFilePastTheCap",
                 [](const fs::path& p) {
                     std::ofstream(p) << "{}" << std::string(kMaxSheetFileBytes, ' ');
                 },
                 ": larger than 4 MB"}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

// The cap is on the sheet as a whole: many files each below it are refused together past it.
TEST(SheetFiles, TheCapHoldsForTheWholeSheet) {
    const app::testing::TempDir dir;
    std::ofstream(dir.path() / "level.json") << kSmallSheet;
    for (const char* name : {"x1.json", "x2.json", "x3.json"})
        std::ofstream(dir.path() / name) << "{}" << std::string(kMaxSheetFileBytes / 2, ' ');
    const LevelSheetResult result = loadLevelFolder(dir.path());
    EXPECT_FALSE(result.tables);
    EXPECT_EQ(result.error, dir.path().generic_string() + ": the sheet's files hold more than 4 MB");
}

}  // namespace
}  // namespace latchkey::engine
