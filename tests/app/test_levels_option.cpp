// The program reads its level sheets from --levels DIR: a copy of the shipped levels plays as they do,
// and a copy with a fault planted in it is refused at start with the sheet reader's one message, or,
// for what only play can see, stops a strict run at the diagnostic. Each case runs the real program.
#include <sys/stat.h>  // mkfifo

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "levels/registry.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::TempDir;

// From the start into level 1's first room (the living room, with the lamp m30).
constexpr const char* kIntoLevelOne =
    "wait 6000\nads close\ntap play_btn\ntap next_btns\ntap L1\nwait 2500\ntap @level/Play_level\nwait 100\n"
    "expect label @level = a1\n";
// On from there to the entrance hall (a4), with the bolts m26 and the front door m27.
constexpr const char* kOnToTheHall =
    "tap @level/RightBtn\nwait 100\ntap @level/RightBtn\nwait 100\ntap @level/RightBtn\nwait 100\n"
    "expect label @level = a4\n";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh copy of the shipped levels in `dir`/levels, and the scenario `script` as s.scn beside it.
class LevelsCopy {
public:
    explicit LevelsCopy(const std::string& script) {
        fs::copy(levels::defaultLevelsDir(), levels(), fs::copy_options::recursive);
        std::ofstream(dir_.path() / "s.scn") << script;
    }
    fs::path levels() const { return dir_.path() / "levels"; }
    fs::path file(const std::string& name) const { return levels() / name; }

    // Replaces the one `find` in levels/`name` with `replace`.
    void plant(const std::string& name, const std::string& find, const std::string& replace) const {
        std::string text = readFile(file(name));
        const auto at = text.find(find);
        ASSERT_NE(at, std::string::npos) << find;
        ASSERT_EQ(text.find(find, at + 1), std::string::npos) << find;
        text.replace(at, find.size(), replace);
        std::ofstream(file(name), std::ios::binary) << text;
    }

    ProgramResult run() const {
        return testing::runProgram(
            {{"--headless", "--strict", "--script", "s.scn", "--levels", levels().string()}, dir_.path(), {}});
    }

private:
    TempDir dir_;
};

std::string shown(const ProgramResult& r) {
    return "exit status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

// Level 1's lamp, whose states are replaced in the cases below.
constexpr const char* kLamp =
    R"("variant": "roomAnimation", "doneFlag": 42, "trigger": { "set": [11] }, "finalLabel": "a3",
        "atEnd": [{ "clearComplete": 9 }, "rearmRoom"])";

TEST(LevelsOption, ACopyOfTheShippedLevelsPlaysAsTheyDo) {
    const LevelsCopy copy(std::string(kIntoLevelOne) + kOnToTheHall);
    const ProgramResult r = copy.run();
    EXPECT_EQ(r.status, 0) << shown(r);
    EXPECT_EQ(r.err, "") << shown(r);
}

TEST(LevelsOption, AFolderWithoutLevelsIsRefused) {
    const TempDir dir;
    std::ofstream(dir.path() / "s.scn") << kIntoLevelOne;
    const ProgramResult r = testing::runProgram(
        {{"--headless", "--script", "s.scn", "--levels", dir.path().string()}, dir.path(), {}});
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_EQ(r.err, "latchkey: " + dir.path().generic_string() + ": no level folders (level1, level2, ...)\n")
        << shown(r);
}

// Faults the sheet reader refuses before anything plays: the message names the file and the element.
struct Refused {
    const char* name;
    std::function<void(const LevelsCopy&)> plant;
    std::string file;     // under the copy's levels folder
    std::string element;  // what follows the file (and line) in the message
};

class PlantedFaults : public ::testing::TestWithParam<Refused> {};

TEST_P(PlantedFaults, AreRefusedAtStartWithTheReadersMessage) {
    const Refused& c = GetParam();
    const LevelsCopy copy(kIntoLevelOne);
    c.plant(copy);
    const ProgramResult r = copy.run();
    EXPECT_EQ(r.status, 2) << shown(r);
    const std::string head = "latchkey: " + copy.file(c.file).generic_string();
    EXPECT_EQ(r.err.rfind(head, 0), 0u) << shown(r);
    EXPECT_NE(r.err.find(c.element), std::string::npos) << shown(r);
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << shown(r);
    EXPECT_EQ(r.out, "") << shown(r);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedFaults,
    ::testing::Values(
        Refused{"statesThatGoToEachOther",
                [](const LevelsCopy& c) {
                    c.plant("level1/scripts.json", kLamp,
                            R"("states": { "a1": [{ "gotoStop": "a2" }], "a2": [{ "gotoStop": "a1" }] })");
                },
                "level1/scripts.json",
                ": /scripts/roomClips/30: its states go to one another without end: a1 -> a2 -> a1"},
        Refused{"aFifo",
                [](const LevelsCopy& c) { ASSERT_EQ(::mkfifo(c.file("level1/zz.json").c_str(), 0644), 0); },
                "level1/zz.json", ": not a regular file"},
        Refused{"aLinkToDevZero",
                [](const LevelsCopy& c) { fs::create_symlink("/dev/zero", c.file("level1/zz.json")); },
                "level1/zz.json", ": not a regular file"},
        Refused{"aStoreThatIsAPath",
                [](const LevelsCopy& c) {
                    c.plant("level1/level.json", R"("store": "torvi1")", R"("store": "../escape")");
                },
                "level1/level.json", ": /store: the store \"../escape\" is not a plain name"},
        Refused{"aStoreOfAnotherLevel",
                [](const LevelsCopy& c) {
                    c.plant("level1/level.json", R"("store": "torvi1")", R"("store": "torvi2")");
                },
                "level2", ": the store \"torvi2\" is level 1's already"}),
    [](const ::testing::TestParamInfo<Refused>& param) { return std::string(param.param.name); });

// Clips whose states go to each other's through "on" steps loop as surely as states of one clip, but
// no reading of one clip's script sees it: play stops the chain and a strict run fails there.
TEST(LevelsOption, FrameActionsThatLoopAcrossClipsStopAStrictRun) {
    const LevelsCopy copy(std::string(kIntoLevelOne) + kOnToTheHall);
    copy.plant("level1/scripts.json",
               R"("a1": [{ "if": { "set": [40] }, "then": [{ "gotoStop": "a3" }],
                   "else": ["stop", { "if": { "set": [36, 38] }, "then": [{ "gotoPlay": "a2" }] }] }],
          "a2": ["lock"],)",
               R"("a1": [{ "on": "@room/m27", "do": [{ "gotoStop": "a2" }] }],
          "a2": [{ "on": "@room/m27", "do": [{ "gotoStop": "a1" }] }],)");
    copy.plant("level1/scripts.json",
               R"("a1": [{ "if": { "set": [41] }, "then": [{ "gotoStop": "a3" }],
                   "else": ["stop", { "if": { "set": [40] }, "then": [{ "gotoPlay": "a2" }] }] }],
          "a2": ["lock", { "setFlag": 41 }, { "hide": "@level/LeftBtn" }, "markLevelComplete"],)",
               R"("a1": [{ "on": "@room/m26", "do": [{ "gotoStop": "a1" }] }],
          "a2": [{ "on": "@room/m26", "do": [{ "gotoStop": "a2" }] }],)");
    const ProgramResult r = copy.run();
    EXPECT_EQ(r.status, 1) << shown(r);
    EXPECT_NE(r.err.find(": strict run stopped at a diagnostic: the frame actions of clip m2"), std::string::npos)
        << shown(r);
    EXPECT_NE(r.err.find(" run inside one another more than 32 deep, as go-tos that loop do: stopped at frame "),
              std::string::npos)
        << shown(r);
}

// A state whose label the clip does not have could never run: the start's check of the level's art
// against its sheet refuses it, with the lint's line naming the label and who names it. (Play also
// names such a state, for art the start does not check: a level without a root of its own.)
TEST(LevelsOption, AStateOnALabelTheClipLacksIsRefusedAtStart) {
    const LevelsCopy copy(kIntoLevelOne);
    copy.plant("level1/scripts.json", kLamp, R"("states": { "a1": ["stop"], "a9": ["stop"] })");
    const ProgramResult r = copy.run();
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_NE(r.err.find("lacks what the game needs; the art lint finds the same 1 fault:"), std::string::npos)
        << shown(r);
    EXPECT_NE(r.err.find("L1Lamp30: no label \"a9\" (at Main/StartGameMc/MainGameMc1/Clip1/m30); named by level 1: "
                         "script of room clip m30 at a9"),
              std::string::npos)
        << shown(r);
}

// A rule waiting for a label its close-up lacks could never match: refused at start in the same way.
TEST(LevelsOption, ARuleOnALabelTheCloseUpLacksIsRefusedAtStart) {
    const LevelsCopy copy(kIntoLevelOne);
    copy.plant("level1/rules.json", R"("flag": 5, "hotspot": 3, "label": "a1")",
               R"("flag": 5, "hotspot": 3, "label": "a7")");
    const ProgramResult r = copy.run();
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_NE(r.err.find("L1Zoom3: no label \"a7\" (at Main/StartGameMc/MainGameMc1/Clip1/m3/m3_1); named by "
                         "level 1: rule of item 4"),
              std::string::npos)
        << shown(r);
}

}  // namespace
}  // namespace latchkey::app
