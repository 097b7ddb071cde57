// The tables of every level are checked when they are built: the test level and the three levels
// have no fault, and each kind of fault in a level's data is found and named.
#include <functional>

#include <gtest/gtest.h>

#include "engine/widgets/order_puzzle.h"
#include "engine/sheet/script_variants.h"
#include "engine/widgets/wheel_puzzle.h"
#include "engine/sheet/table_check.h"
#include "levels/registry.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey::engine {
namespace {

// Runs validateTables on sound tables and on spoilt ones. The tables of the test level and of the
// three levels must give an empty list of faults. Each row of the fault table then spoils a new
// copy of the test level's tables in one way, and a given text must turn up among the faults
// found. The helper here puts each fault on a line of its own for the failure messages and gives
// an empty string when there are none.
std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

TEST(TableCheck, EveryLevelsTablesAreSound) {
    const std::pair<const char*, LevelTables> levels[] = {
        {"test level", testlevel::TestLevel::tables()},
        {"level 1", levels::tablesOf(1)},
        {"level 2", levels::tablesOf(2)},
        {"level 3", levels::tablesOf(3)},
    };
    for (const auto& [name, tables] : levels) {
        const auto faults = validateTables(tables);
        // Does not stop the loop, so one run shows the faults of each level and not only those of
        // the first unsound one.
        EXPECT_TRUE(faults.empty()) << name << " has faults:" << joined(faults);
    }
}

struct FaultCase {
    // Printed only when a case fails, so it may hold spaces, unlike the name of a parameterised
    // test.
    const char* name;
    // Changes the tables in place. The caller passes its own copy.
    std::function<void(LevelTables&)> spoil;
    const char* expected;  // a part of the fault's text
};

// The numbers in the texts follow from the test level, so changing that level can mean changing
// them: it has flags 1..33 and hotspots 1..12, and its rule table holds 19 entries, 18 after the
// cut. In the case of unequal columns, the row has two flags and two labels but one hotspot. The
// set-up case adds m30, which is past the last hotspot and so has no script.
const FaultCase kFaults[] = {
    {"a rule row that matches no layout of its kind",
     [](LevelTables& t) { t.rules.at(4) = RuleRow{{}, 1, 1, 1, 7, RuleList{3}, RuleList{3}, RuleList{"a1"}}; },
     "rule of item 4: dropKind 1 row matches none of its layouts"},
    {"rule columns of unequal lengths",
     [](LevelTables& t) { t.rules.at(7) = RuleRow{{}, 1, 1, 1, 1, RuleList{5, 6}, RuleList{4}, RuleList{"a1", "a1"}}; },
     "rule of item 7: ZoomDropRule columns must hold the same number of alternatives"},
    {"a rule naming a flag the level lacks",
     [](LevelTables& t) { t.rules.at(1) = RuleRow{{}, 1, 1, 1, 1, RuleList{99}, RuleList{1}, RuleList{"a1"}}; },
     "rule of item 1: flag 99 is outside 1..33"},
    {"a rule naming a hotspot the level lacks",
     [](LevelTables& t) { t.rules.at(1) = RuleRow{{}, 1, 1, 1, 1, RuleList{1}, RuleList{40}, RuleList{"a1"}}; },
     "rule of item 1: hotspot 40 is outside 1..12"},
    {"a rule table of the wrong size", [](LevelTables& t) { t.rules.resize(t.rules.count() - 1); },
     "OBJECT_PROC_ARR holds 18 entries, expected 19"},
    {"overlapping hotspot ranges", [](LevelTables& t) { t.rooms.at(2).firstHotspot = 4; },
     "room 2: hotspots 4..8 overlap those of room 1"},
    {"a set-up with no script", [](LevelTables& t) { t.rooms.at(3).setups.push_back(30); },
     "room 3: set-up of m30 has no script"},
    {"window tables of unequal lengths", [](LevelTables& t) { t.windowConsumption.resize(t.windowConsumption.count() - 1); },
     "GME_IN_WIN_ARR holds 3 entries but GME_IN_WIN_OBJ_ARR 2"},
    {"a window's consumption lists of unequal lengths",
     [](LevelTables& t) { t.windowConsumption.at(2).consumeRefs.pop_back(); },
     "window 2: consumeKinds holds 2 entries but consumeRefs 1"},
    {"a piece reference of the wrong shape",
     [](LevelTables& t) { t.windowConsumption.at(2).consumeRefs[1] = 13; },
     "window 2: consumption entry 1 of kind 2 has a reference of the wrong shape"},
    {"a completion condition on a missing piece",
     [](LevelTables& t) { t.completion.at(10)[0] = FlagRef::item(13, 4); },
     "completion of hotspot 10: piece 4 is outside 1..3"},
    {"an arrow that shows but leads nowhere", [](LevelTables& t) { t.buttonLabels.at(2)[Arrow::Right] = ""; },
     "room frame 2: arrow 1 shows but leads nowhere"},
    {"an arrow to a room the level lacks", [](LevelTables& t) { t.buttonLabels.at(4)[Arrow::Right] = "a7"; },
     "room frame 4: arrow leads to a7, not a room"},
    {"a script setting a flag the level lacks",
     [](LevelTables& t) { t.scripts.hotspots[1].closeup.states[1].second.push_back(script::setFlag(50)); },
     "script of m1 close-up at a2: flag 50 is outside 1..33"},
    {"a hook the level does not give", [](LevelTables& t) { t.scripts.hooks.clear(); },
     "hook exit is not given"},
    {"a wheel target beyond the wheel",
     [](LevelTables& t) {
         // A wheel with positions 1 to 4 and a target of 5, one past the end. It is added as a
         // further step to the second state of hotspot 6's close-up, so the check has to look
         // inside the steps of the scripts to find it.
         WheelPuzzle w;
         w.id = 6;
         w.positions = 4;
         w.target = {5};
         t.scripts.hotspots[6].closeup.states[1].second.push_back(script::wheels(w));
     },
     "wheel target 5 is outside 1..4"},
};

TEST(TableCheck, EachFaultOfALevelsDataIsFound) {
    for (const FaultCase& c : kFaults) {
        // Built again for each case. Otherwise the damage of earlier rows would pile up, and a row
        // could pass on a fault that another one caused.
        LevelTables tables = testlevel::TestLevel::tables();
        c.spoil(tables);
        const auto faults = validateTables(tables);
        // One change can lead to several faults, so the text may stand in any of them, and further
        // faults do not fail the case.
        const bool found = std::any_of(faults.begin(), faults.end(),
                                       [&](const std::string& f) { return f.find(c.expected) != std::string::npos; });
        // The faults that were found are printed too, which tells a changed wording from a fault
        // that was missed.
        EXPECT_TRUE(found) << c.name << ": expected a fault with \"" << c.expected << "\", found:" << joined(faults);
    }
}

}  // namespace
}  // namespace latchkey::engine
