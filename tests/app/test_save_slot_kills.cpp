// A save survives the program being killed at any moment. The real program is started again and again
// on one data folder, goes on from its slot (or starts afresh when there is none), saves at every focus
// loss and is killed with SIGKILL at a random moment, many times inside a write. After every kill the
// slot must be the one before a save or the one after it: whole, read by the level, offered by Load, and
// never behind the progress of a slot seen before.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/progress/save_slot.h"
#include "levels/registry.h"
#include "tests/app/program_run.h"

namespace latchkey {
namespace {

namespace fs = std::filesystem;
using app::testing::ChildProgram;
using app::testing::ProgramSpec;

constexpr int kRuns = 40;
constexpr int kLatestKillMs = 60;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kills to make: LATCHKEY_KILLS in the environment for a long run, else a short one.
int runsWanted() {
    const char* wanted = std::getenv("LATCHKEY_KILLS");
    const int n = wanted ? std::atoi(wanted) : 0;
    return n > 0 ? n : kRuns;
}

TEST(SaveSlotKills, EveryKillLeavesTheOldSlotOrTheNewWhole) {
    std::string pattern = (fs::temp_directory_path() / "latchkey-kills-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path data = pattern;
    const fs::path slot = data / "torvi1.json";
    const auto tables = levels::tablesOf(1);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    std::string saves;
    for (int i = 0; i < 300; ++i) saves += "wait 1000\nfocus lost\nfocus gained\n";

    int lastScore = -1;
    int insideWrite = 0;
    const int runs = runsWanted();
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ChildProgram child(ProgramSpec{{"--headless", "--script", "-", "--data-dir", data.string(), "--android", "no"},
                                       {},
                                       {}});
        child.write("wait 4200\ntap play_btn\ntap next_btns\ntap L1\nwait 2500\nprint frame @level/LOADBTN\n");
        const auto load = child.readLine(30000);
        ASSERT_TRUE(load.has_value()) << "the program did not reach the level's start page";
        const bool offered = *load == "frame @level/LOADBTN = 2";
        EXPECT_EQ(offered, lastScore >= 0) << "Load must be offered exactly when a slot was saved: " << *load;
        child.write(std::string(offered ? "tap @level/LOADBTN\n" : "tap @level/Play_level\n") + saves);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % kLatestKillMs));
        child.killNow();

        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".json.tmp-") != std::string::npos) ++insideWrite;
        for (const auto& entry : fs::directory_iterator(data))
            ASSERT_EQ(entry.path().string().find(".unreadable"), std::string::npos) << "a slot was set aside";
        if (!fs::exists(slot)) {
            EXPECT_LT(lastScore, 0) << "a saved slot went missing";
            continue;
        }
        const auto keys = platform::StoreValue::parse(readFile(slot), nullptr, false);
        ASSERT_FALSE(keys.is_discarded()) << "the slot is not whole JSON: " << readFile(slot);
        const auto reading = engine::progressFromSlot(keys, tables);
        ASSERT_TRUE(reading.state) << reading.fault;
        EXPECT_GE(reading.state->score, lastScore) << "the slot went back to older progress";
        lastScore = reading.state->score;
    }
    std::cout << "[ kills ] " << runs << " kills, " << insideWrite << " inside a write, last score " << lastScore
              << "\n";
    fs::remove_all(data);
}

}  // namespace
}  // namespace latchkey
