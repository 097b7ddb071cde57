// The save slot across launches of the real program: a slot written on one run is offered by Load on
// the next and resumes play; Play throws it away; a damaged slot is set aside, never loaded, never lost.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <sys/stat.h>

#include "tests/app/program_run.h"

namespace latchkey {
namespace {

namespace fs = std::filesystem;
using app::testing::ProgramResult;
using app::testing::ProgramSpec;
using app::testing::runProgram;

// Loader without ads, play page, instructions, level select, level 1's start page.
constexpr const char* kToLevelOneStartPage =
    "wait 4200\n"
    "tap play_btn\n"
    "tap next_btns\n"
    "tap L1\n"
    "wait 2500\n"
    "expect label @level = PLAYPAGE\n";

class SaveSlotRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this run's own, so that test runs side by side never share a slot.
        std::string pattern = (fs::temp_directory_path() / "latchkey-slot-runs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the scenario text with the shared data folder; the result, with a message on failure.
    ProgramResult run(const std::string& script) {
        const fs::path file = dir_ / "run.scn";
        std::ofstream(file) << script;
        return runProgram(ProgramSpec{{"--headless", "--script", file.string(), "--data-dir", (dir_ / "data").string(),
                                       "--android", "no"},
                                      {},
                                      {}});
    }
    void writeSlot(const std::string& contents) { std::ofstream(dir_ / "data" / "torvi1.json") << contents; }
    std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(SaveSlotRuns, ASlotWrittenOnFocusLossIsOfferedAndResumedNextTime) {
    ProgramResult first = run(std::string(kToLevelOneStartPage) +
                              "tap @level/Play_level\n"
                              "wait 3100\n"
                              "expect level Score = 21\n"
                              "focus lost\n"
                              "expect slot 1 = saved\n");
    ASSERT_EQ(first.status, 0) << first.err;

    ProgramResult second = run(std::string(kToLevelOneStartPage) +
                               "expect frame @level/LOADBTN = 2\n"
                               "expect level Score = 21\n"
                               "expect level TIMECNT = 477\n"
                               "tap @level/LOADBTN\n"
                               "expect label @level = a1\n"
                               "expect level GME_FRAME = 2\n"
                               "expect shell GAME_STARTED = yes\n"
                               "wait 1050\n"
                               "expect level Score = 28\n");
    EXPECT_EQ(second.status, 0) << second.err;
}

TEST_F(SaveSlotRuns, PlayWhileLoadIsOfferedThrowsTheSavedGameAway) {
    ASSERT_EQ(run(std::string(kToLevelOneStartPage) + "tap @level/Play_level\nwait 2100\nfocus lost\n").status, 0);
    ProgramResult second = run(std::string(kToLevelOneStartPage) +
                               "expect frame @level/LOADBTN = 2\n"
                               "tap @level/Play_level\n"
                               "expect slot 1 = empty\n"
                               "expect level Score = 0\n");
    EXPECT_EQ(second.status, 0) << second.err;
}

struct DamagedSlot {
    const char* name;
    std::string contents;
    bool refusedByTheLevel;  // readable JSON whose shape the level refuses: the reason goes to the log
};

class DamagedSlotRuns : public SaveSlotRuns, public ::testing::WithParamInterface<DamagedSlot> {};

TEST_P(DamagedSlotRuns, IsSetAsideAndTheLevelStartsFresh) {
    writeSlot(GetParam().contents);
    ProgramResult result = run(std::string(kToLevelOneStartPage) +
                               "expect frame @level/LOADBTN = 1\n"
                               "expect slot 1 = empty\n"
                               "tap @level/LOADBTN\n"
                               "expect label @level = PLAYPAGE\n"
                               "tap @level/Play_level\n"
                               "expect label @level = a1\n"
                               "expect level Score = 0\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const fs::path aside = dir_ / "data" / "torvi1.json.unreadable-1";
    ASSERT_TRUE(fs::exists(aside)) << result.err;
    EXPECT_EQ(readFile(aside), GetParam().contents);
    const bool told = result.err.find(":5: diagnostic: save slot torvi1 refused: ") != std::string::npos;
    EXPECT_EQ(told, GetParam().refusedByTheLevel) << result.err;
}

const DamagedSlot kDamagedSlots[] = {
    {"not_json", "{\"SameCount\": 0, \"SAME_HIT", false},
    {"binary", "\x01\x02\xff\xfe garbage", false},
    {"missing_keys", R"({"SameCount": 0, "Score": 12})", true},
    {"wrong_level_shape",
     R"({"SameCount":0,"SAME_HIT_ARR":false,"GME_TOPCOUNT":0,"GME_TOTAL":29,"GME_FRAME":2,"GME_ID":0,)"
     R"("GME_BTNARR":["",""],"GME_ARRAY":[],"COMPLETE_ARR":[""],"OBJECTTAKE_ARR":[""],"HIT_ID_ARR":[""],)"
     R"("ZOOM_COMPLETE_ARR":[""],"GME_STARTED":true,"GME_FINKEY":false,"TIMECNT":480,"Score":0})", true},
    // Deep enough to run the reader's or the writer's stack out, were it parsed; larger than a slot can be.
    // The store sets these aside before the level sees them.
    {"deep_value", "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"b\":0}", false},
    {"larger_than_a_slot_can_be", "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}", false},
};

INSTANTIATE_TEST_SUITE_P(Table, DamagedSlotRuns, ::testing::ValuesIn(kDamagedSlots),
                         [](const ::testing::TestParamInfo<DamagedSlot>& param) { return std::string(param.param.name); });

TEST_F(SaveSlotRuns, AFifoAtTheSlotsPathIsSetAsideWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir_ / "data" / "torvi1.json").c_str(), 0644), 0);
    ProgramResult result = run(std::string(kToLevelOneStartPage) +
                               "expect frame @level/LOADBTN = 1\n"
                               "print slot 1\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "slot 1 = empty\n");
    EXPECT_TRUE(fs::is_fifo(dir_ / "data" / "torvi1.json.unreadable-1")) << result.err;
}

// A key the game does not write is loaded past (within the store's limits) and dropped at the next save.
TEST_F(SaveSlotRuns, AnUnknownKeyIsDroppedAtTheNextSave) {
    ASSERT_EQ(run(std::string(kToLevelOneStartPage) + "tap @level/Play_level\nwait 2100\nfocus lost\n").status, 0);
    const fs::path slot = dir_ / "data" / "torvi1.json";
    auto keys = nlohmann::ordered_json::parse(readFile(slot));
    keys["extra"] = nlohmann::ordered_json::parse(std::string(20, '[') + std::string(20, ']'));
    std::ofstream(slot) << keys.dump();

    ProgramResult second = run(std::string(kToLevelOneStartPage) +
                               "expect frame @level/LOADBTN = 2\n"
                               "tap @level/LOADBTN\n"
                               "expect level Score = 14\n"
                               "focus lost\n");
    ASSERT_EQ(second.status, 0) << second.err;
    keys.erase("extra");
    EXPECT_EQ(nlohmann::ordered_json::parse(readFile(slot)), keys);
}

// A save the disk refuses is said on standard error, play goes on, and the next save point writes it.
TEST_F(SaveSlotRuns, ASaveThatCannotBeWrittenIsReportedAndTriedAgain) {
    fs::create_directories(dir_ / "data");
    app::testing::ChildProgram child(ProgramSpec{{"--headless", "--script", "-", "--data-dir",
                                                  (dir_ / "data").string(), "--android", "no"},
                                                 {},
                                                 {}});
    // Folders in the place of the child's first writes' temporary files (named after its process and
    // its n-th write) make those writes fail; the child writes nothing before the level is played.
    const auto temporary = [&](int write) {
        return dir_ / "data" / ("torvi1.json.tmp-" + std::to_string(child.pid()) + "-" + std::to_string(write));
    };
    const fs::path blocker = temporary(0);
    for (int write = 0; write < 4; ++write) fs::create_directories(temporary(write) / "inside");
    child.write(std::string(kToLevelOneStartPage) + "tap @level/Play_level\nwait 2100\nfocus lost\nprint slot 1\n");
    EXPECT_EQ(child.readLine(30000), "slot 1 = empty");
    for (int write = 0; write < 4; ++write) fs::remove_all(temporary(write));
    child.write("focus gained\nwait 1000\nexpect level Score = 21\nfocus lost\nprint slot 1\n");
    EXPECT_EQ(child.readLine(30000), "slot 1 = saved");
    const ProgramResult result = child.finish();
    EXPECT_EQ(result.status, 0) << result.err;
    const fs::path file = dir_ / "data" / "torvi1.json";
    EXPECT_EQ(result.err, "latchkey: cannot save " + file.string() + ": cannot make " + blocker.string() +
                              ": File exists; the game goes on and tries again at the next save\n"
                              "latchkey: saved " + file.string() + " again\n");
}

}  // namespace
}  // namespace latchkey
