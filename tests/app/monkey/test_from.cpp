// The monkey started partway through a scenario: a scenario that does not replay, or that cannot be
// read, stops it at once with status 2 and the line at fault, before any random play.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/temp_dir.h"

namespace latchkey::app {
namespace {

using testing::ProgramResult;
using testing::ProgramSpec;
using testing::TempDir;

const std::string kFixtureArt = std::string(LATCHKEY_TEST_DATA) + "/app/fixtures/art";

struct FromRow {
    const char* name;
    const char* scenario;  // null: no file at all
    std::string err;       // the exact standard error
};

TEST(MonkeyFrom, AScenarioThatDoesNotReplayStopsTheMonkeyWithItsLine) {
    const FromRow rows[] = {
        {"an expect that does not hold", "print screen\nexpect screen = a9\n",
         "latchkey: w.scn: line 2: expect screen = a9: it does not hold\n"},
        {"a command that cannot run", "wait 10\ntap no_such_clip\n",
         "latchkey: w.scn: line 2: tap no_such_clip: tap: no clip at no_such_clip (the main timeline shows no "
         "\"no_such_clip\" on its frame 1)\n"},
        {"no file", nullptr, "latchkey: cannot read w.scn\n"},
    };
    for (const FromRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        if (row.scenario) std::ofstream(dir.path() / "w.scn", std::ios::binary) << row.scenario;
        ProgramSpec run;
        // Runs of 200 events: the seed's first run goes past both lines.
        run.args = {"--headless", "--monkey", "1", "--events", "2000", "--from", "w.scn", "--art", kFixtureArt};
        run.workDir = dir.path();
        const ProgramResult r = testing::runProgram(run);
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_EQ(r.err, row.err);
    }
}

}  // namespace
}  // namespace latchkey::app
