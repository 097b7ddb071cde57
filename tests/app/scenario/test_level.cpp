// The scenario runner in-process, on a session hosting a stand-in game with a live level: the queries
// on the level's and the shell's fields, the @level and @panel shorthands, and the pointer path of a
// drag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/context.h"
#include "app/scenario/runner.h"
#include "app/session.h"
#include "shell/game.h"

namespace latchkey {
namespace {

using platform::ClipEvent;
using platform::FieldValue;

// Entries are appended in the order the events arrive, so a test can check a whole drag by index.
// A tick stores where the stage's pointer was on that frame.
struct PointerRecord {
    std::string what;  // "down", "tick", "up"
    platform::Point at;
    // Name of the clip the event hit; empty for a tick, and for a press or release that hit no
    // clip.
    std::string target;
};

// Fields are registered as getters, which the queries reach through shellFields() and
// levelFields(). Apart from the panel, the lists carry a filler "" at index 0, so a script counts
// their entries from 1.
class StandInGame : public Game {
public:
    explicit StandInGame(const platform::Services& services) : services_(services) {
        shell_.add("LEVEL_NUM", [] { return FieldValue(2); });
        shell_.add("GAME_STARTED", [] { return FieldValue(true); });
        shell_.add("zoneStr", [] { return FieldValue("hint zone"); });
        // A list on the shell, there to be refused: the shell query prints a number, a boolean or
        // a text only.
        shell_.add("aList", [] { return FieldValue::array({"", 1}); });

        // Entries 1 to 3 are 0, 1, 0. So "flag 2" reads 1, "flag 3" reads 0 and "flag 4" lies past
        // the end.
        level_.add("HIT_ID_ARR", [] { return FieldValue::array({"", 0, 1, 0}); });
        // The rows differ in length: row 1 has one entry and row 2 has two. So "taken 2 2" reads 1
        // while "taken 1 2" is an error that names row 1.
        level_.add("OBJECTTAKE_ARR", [] {
            return FieldValue::array({"", FieldValue::array({"", 1}), FieldValue::array({"", 0, 1})});
        });
        level_.add("COMPLETE_ARR", [] { return FieldValue::array({"", 1, 0}); });
        // Reads panel_ when it is called, so a test can change the panel after the session has
        // started.
        level_.add("GME_ARRAY", [this] { return panel_; });
        level_.add("Score", [] { return FieldValue(42); });
        level_.add("SAME_HIT_ARR", [] { return FieldValue(false); });
        level_.add("ratio", [] { return FieldValue(2.5); });
        level_.add("propArr", [] { return FieldValue::array({"", 5, 6, 7}); });
        // A list within a list, which the level query refuses because it prints flat lists only.
        level_.add("GME_BTNARR", [] { return FieldValue::array({"", "", FieldValue::array({"", 1, 0, 0, 1})}); });
    }

    // Puts the main clip on the stage and listens there for presses, releases and frames. The
    // listeners write to records through this object.
    void launch() override {
        main_ = services_.stage.create(services_.stage.art().mainSymbol);
        services_.stage.rootPtr()->addChild(main_);
        const platform::HandlerKey key{this, "record"};
        // Builds a listener for one kind of event. The listener keeps the bare pointer to the
        // word, which stays valid after launch() returns because the words passed in are string
        // literals.
        auto record = [this](const char* what) {
            return [this, what](const platform::ClipEventInfo& e) {
                records.push_back({what, e.stagePoint, e.target ? e.target->name() : ""});
            };
        };
        main_->addListener(ClipEvent::PointerDown, key, record("down"));
        main_->addListener(ClipEvent::PointerUp, key, record("up"));
        // A frame event is no pointer event, so the position is asked of the stage instead of
        // being taken from the event.
        main_->addListener(ClipEvent::EveryFrame, key, [this](const platform::ClipEventInfo&) {
            records.push_back({"tick", services_.stage.pointer(), ""});
        });
    }

    platform::ClipRef mainTimeline() const override { return main_; }
    bool inputLocked() const override { return false; }
    const platform::FieldTable& shellFields() const override { return shell_; }
    // A null table is how the game says that no level is live; the level queries then fail with
    // "no level is live".
    const platform::FieldTable* levelFields() const override { return levelLive ? &level_ : nullptr; }
    std::string levelObjectName() const override { return levelLive ? "Level2" : "none"; }
    std::string levelSlotRefusal(const platform::StoreValue&) const override { return {}; }

    // Switches levelFields() and levelObjectName() together, so the two agree on whether there is
    // a level.
    bool levelLive = true;
    FieldValue panel_ = FieldValue::array({16, 3});
    std::vector<PointerRecord> records;

private:
    platform::Services services_;
    platform::ClipPtr main_;
    platform::FieldTable shell_;
    platform::FieldTable level_;
};

}  // namespace

namespace app {
namespace {

// The status is 0 for a pass, 1 for a failed expect and 2 for a script error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Each test gets its own session, started before the test body runs. The scripts of one test share
// that session, so what one script changes is still there for the next.
class ScenarioOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        folder_ = TemporaryFolder::create(error);
        ASSERT_TRUE(folder_) << error;
        Options options;
        options.headless = true;
        options.artDirs = {std::string(LATCHKEY_TEST_DATA) + "/app/fixtures/level_art"};
        session_ = Session::create(options, folder_->path(), services_.host(), error,
                                   [](const platform::Services& s) { return std::make_unique<StandInGame>(s); },
                                   /*checkArt=*/{});
        ASSERT_TRUE(session_) << error;
        session_->start();
    }

    StandInGame& game() { return dynamic_cast<StandInGame&>(session_->game()); }

    // Runs the text as a script without touching the disk: "t.scn" is only the name that error
    // messages begin with. Line numbers start again from 1 on each call.
    Outcome run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        ScenarioContext context{*session_, services_, out};
        const int status = runScenario(in, "t.scn", context, err);
        return {status, out.str(), err.str()};
    }

    // Members are destroyed in reverse order, so the session goes first, before the services and
    // the folder it was created with. Keep session_ last.
    std::unique_ptr<TemporaryFolder> folder_;
    HeadlessServices services_;
    std::unique_ptr<Session> session_;
};

// The closing expects cover both ways to write a text value: "479" in quotes and 479 without them
// match the same field. A passing expect prints nothing, so the output holds the print lines
// alone.
TEST_F(ScenarioOnStandIn, LevelAndShellFieldsReadAsTheContractWritesThem) {
    const Outcome o = run(
        "print flag 2\n"
        "print flag 3\n"
        "print taken 1\n"
        "print taken 2 1\n"
        "print taken 2 2\n"
        "print complete 1\n"
        "print panel\n"
        "print level Score\n"
        "print level SAME_HIT_ARR\n"
        "print level ratio\n"
        "print level propArr\n"
        "print level GME_ARRAY\n"
        "print level-object\n"
        "print shell LEVEL_NUM\n"
        "print shell GAME_STARTED\n"
        "print shell zoneStr\n"
        "print text @level/TimeTxt\n"
        "print exists @panel/md3\n"
        "print shown @panel/md3\n"
        "print shown @panel/md5\n"
        "expect panel = 16 3\n"
        "expect flag 2 = 1\n"
        "expect text @level/TimeTxt = \"479\"\n"
        "expect text @level/TimeTxt = 479\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out,
              "flag 2 = 1\n"
              "flag 3 = 0\n"
              "taken 1 = 1\n"
              "taken 2 1 = 0\n"
              "taken 2 2 = 1\n"
              "complete 1 = 1\n"
              "panel = 16 3\n"
              "level Score = 42\n"
              "level SAME_HIT_ARR = no\n"
              "level ratio = 2.5\n"
              "level propArr = 5 6 7\n"
              "level GME_ARRAY = 16 3\n"
              "level-object = Level2\n"
              "shell LEVEL_NUM = 2\n"
              "shell GAME_STARTED = yes\n"
              "shell zoneStr = hint zone\n"
              "text @level/TimeTxt = \"479\"\n"
              "exists @panel/md3 = yes\n"
              "shown @panel/md3 = yes\n"
              "shown @panel/md5 = no\n");
}

// An empty panel is a valid value, not an error: print leaves nothing after "= ", and "expect
// panel =" matches it. Only the third line fails, and as a failed expect it gives status 1, not 2.
TEST_F(ScenarioOnStandIn, AnEmptyPanelReadsAsNothing) {
    game().panel_ = FieldValue::array();
    const Outcome o = run("print panel\nexpect panel =\nexpect panel = 3\n");
    EXPECT_EQ(o.out, "panel = \n");
    EXPECT_EQ(o.err, "t.scn:3: expected panel = 3, found \n");
    EXPECT_EQ(o.status, 1);
}

TEST_F(ScenarioOnStandIn, FieldQueriesThatCannotBeAnsweredAreScriptErrors) {
    struct Row {
        const char* line;
        const char* err;
    };
    // The two drag rows show the order of the checks. "drag 5" fails on its icon, which the mask
    // hides, although its target exists; "drag 3" gets past its icon and fails on the target path.
    const std::vector<Row> rows = {
        {"print flag 0", "t.scn:1: flag: F must be a whole number from 1, not \"0\"\n"},
        {"print flag 4", "t.scn:1: flag: HIT_ID_ARR has no entry 4 (it has entries 1 to 3)\n"},
        {"print flag", "t.scn:1: flag: usage: flag F\n"},
        {"print taken 3", "t.scn:1: taken: OBJECTTAKE_ARR has no entry 3 (it has entries 1 to 2)\n"},
        {"print taken 1 2", "t.scn:1: taken: OBJECTTAKE_ARR row 1 has no entry 2 (it has entries 1 to 1)\n"},
        {"print complete x", "t.scn:1: complete: K must be a whole number from 1, not \"x\"\n"},
        {"print panel 1", "t.scn:1: panel: usage: panel\n"},
        {"print level NOPE", "t.scn:1: level: the level has no field NOPE\n"},
        {"print level GME_BTNARR",
         "t.scn:1: level: GME_BTNARR is not a number, a boolean or a flat list: [\"\",\"\",[\"\",1,0,0,1]]\n"},
        {"print shell aList", "t.scn:1: shell: aList is not a number, a boolean or a text: [\"\",1]\n"},
        {"print text @panel/md3", "t.scn:1: text: @panel/md3 is not a text field\n"},
        {"tap @panel/md5", "t.scn:1: tap: @panel/md5 cannot be seen: the mask of \"PAN_MC\" hides it\n"},
        {"drag 5 @level/Clip2/m10/m10_1/hitMc",
         "t.scn:1: drag: @panel/md5 cannot be seen: the mask of \"PAN_MC\" hides it\n"},
        {"drag 3 @level/Clip2/nowhere",
         "t.scn:1: drag: no clip at @level/Clip2/nowhere (StartGameMc/MainGameMc2/Clip2 shows no \"nowhere\" on its "
         "frame 1)\n"},
    };
    for (const Row& row : rows) {
        const Outcome o = run(std::string(row.line) + "\n");
        EXPECT_EQ(o.status, 2) << row.line;
        EXPECT_EQ(o.err, row.err) << row.line;
    }
}

TEST_F(ScenarioOnStandIn, LevelQueriesNeedALiveLevel) {
    game().levelLive = false;
    const Outcome o = run("print level-object\nprint flag 1\n");
    EXPECT_EQ(o.out, "level-object = none\n");
    EXPECT_EQ(o.err, "t.scn:2: flag: no level is live\n");
    EXPECT_EQ(o.status, 2);
}

// md3 is seen at stage (10..70, 410..470) through the panel's mask; the hidden drop target's box is
// (500..580, 100..180).
TEST_F(ScenarioOnStandIn, DragPressesOnTheIconMovesEightTicksRestsFourAndReleasesOnTheTarget) {
    const Outcome o = run("drag 3 @level/Clip2/m10/m10_1/hitMc\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto& records = game().records;
    // One press, 8 moving ticks, 4 resting ticks and one release make 14. The check must stop the
    // test on failure, as the lines below index up to 13.
    ASSERT_EQ(records.size(), 14u) << "expected a press, 12 ticks and a release";
    EXPECT_EQ(records[0].what, "down");
    EXPECT_EQ(records[0].target, "md3");
    // The centre of what is seen of md3: (10 + 70) / 2 = 40 and (410 + 470) / 2 = 440.
    EXPECT_DOUBLE_EQ(records[0].at.x, 40);
    EXPECT_DOUBLE_EQ(records[0].at.y, 440);
    // Record 0 is the press, so tick n is record n. The pointer covers an eighth of the way per
    // tick and then stays: tick 2 has t = 0.25 and is at (165, 365), and ticks 9 to 12 have t = 1
    // and are at (540, 140).
    for (int tick = 1; tick <= 12; ++tick) {
        const PointerRecord& r = records[static_cast<std::size_t>(tick)];
        const double t = tick <= 8 ? tick / 8.0 : 1.0;
        EXPECT_EQ(r.what, "tick") << "record " << tick;
        EXPECT_DOUBLE_EQ(r.at.x, 40 + 500 * t) << "tick " << tick;
        EXPECT_DOUBLE_EQ(r.at.y, 440 - 300 * t) << "tick " << tick;
    }
    EXPECT_EQ(records[13].what, "up");
    EXPECT_DOUBLE_EQ(records[13].at.x, 540);
    EXPECT_DOUBLE_EQ(records[13].at.y, 140);
}

// Three ticks bring the clock to 100 ms, and the wait adds exactly 100 ms more. "tick 0" is
// accepted and runs no frame.
TEST_F(ScenarioOnStandIn, WaitAndTickRunFrameTicksOnTheVirtualClock) {
    const Outcome o = run("tick\ntick 2\nwait 100\ntick 0\n");
    ASSERT_EQ(o.status, 0) << o.err;
    std::size_t ticks = 0;
    // The comparison counts as 1 or 0, so presses and releases would not be included.
    for (const auto& r : game().records) ticks += r.what == "tick";
    EXPECT_EQ(ticks, 6u) << "1 + 2 ticks, then 100 ms from 100 ms on holds ticks at 133, 166 and 200 ms";
    EXPECT_EQ(session_->loop().now(), 200);
}

}  // namespace
}  // namespace app
}  // namespace latchkey
