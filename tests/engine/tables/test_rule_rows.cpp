// Reading positional rule rows into their layouts: one case per layout, the selector order within a
// kind, and rows that are no layout or whose columns do not walk in step.
#include <gtest/gtest.h>

#include "engine/tables/rule_rows.h"

namespace latchkey::engine {
namespace {

using L = RuleList;

// Each RowCase pairs a positional row with the layout name and the fault state that reading it
// must give. One test walks the whole table and checks both through readRule and ruleName. The
// other reads two rows with distinct values and looks inside the resulting rule, because a layout
// name alone would not show a column landing in the wrong field. A refused row still yields a
// rule, UnmatchedRule, so the fault has to be checked beside the name.
struct RowCase {
    const char* name;
    // The leading {} fills position 0, so the number after it is position 1, the kind, and the
    // case names count positions the same way.
    RuleRow row;
    const char* layout;
    bool fault;
};

// Neighbouring rows differ in as little as one selector. "sub-clip, 6 = 2" and "numbered hit"
// agree up to position 10 and part at position 11, where 1 gives SubClipDropRule and 2, followed
// by one more column, gives NumberedHitRule.
const RowCase kRows[] = {
    {"empty row", RuleRow{{}}, "NotDraggable", false},
    {"no row at all", RuleRow{}, "NotDraggable", false},
    {"zoom drop", RuleRow{{}, 1, 1, 1, 1, L{13}, L{10}, L{"a1"}}, "ZoomDropRule", false},
    {"room drop", RuleRow{{}, 1, 1, 1, 2, L{3}, L{26}, L{"a1"}, L{2}}, "RoomDropRule", false},
    {"piece slots", RuleRow{{}, 1, 2, 1, 1, 1, L{1, 2}, L{"s", "s"}, L{2, 2}, L{"a1", "a1"}, 3}, "PieceSlotRule",
     false},
    {"sub-clip, 6 = 1", RuleRow{{}, 1, 1, 2, 1, 1, 1, L{4}, L{5}, L{"a1"}, L{"a1"}, 1}, "SubClipDropRule", false},
    {"sub-clip, 6 = 2", RuleRow{{}, 1, 1, 2, 1, 1, 2, L{4}, L{5}, L{"a1"}, L{"a1"}, 1}, "SubClipDropRule", false},
    {"group slots", RuleRow{{}, 1, 1, 2, 1, 2, 2, L{4}, L{5}, L{"a1"}, L{9}, L{4, 7, 8}, 1}, "GroupSlotRule", false},
    {"numbered hit", RuleRow{{}, 1, 1, 2, 1, 1, 2, L{4}, L{5}, L{"a1"}, L{"a1"}, 2, L{3}}, "NumberedHitRule", false},
    {"window drop", RuleRow{{}, 2, 1, 1, L{6}, L{1}, L{"a1"}}, "WindowDropRule", false},
    {"zoom or window", RuleRow{{}, 3, 1, 1, 1, L{6}, L{1}, L{"a1"}, L{7}, L{3}, L{"a2"}}, "ZoomOrWindowRule", false},
    {"lens", RuleRow{{}, 4, 1, 1, 1, L{6}, L{1}, L{"a1"}}, "LensDropRule", false},
    {"shared piece", RuleRow{{}, 6, 2, 1, 1, 1, L{1, 2}, L{13, 13}, L{"a1", "a1"}}, "SharedPieceRule", false},
    {"play return ignores position 2", RuleRow{{}, 7, 9, 2, 1, 1, 1, L{4}, L{5}, L{"a1"}, L{"a2"}}, "PlayReturnRule",
     false},
    {"kind 1 with no layout", RuleRow{{}, 1, 1, 1, 3, L{1}, L{1}, L{"a1"}}, "UnmatchedRule", true},
    {"a list at a selector never matches", RuleRow{{}, 1, L{1}, 1, 1, L{1}, L{1}, L{"a1"}}, "UnmatchedRule", true},
    {"kind 5 has no operation", RuleRow{{}, 5, 1, 1, 1}, "UnmatchedRule", true},
    {"kind is a list", RuleRow{{}, L{1}, 1, 1}, "UnmatchedRule", true},
    {"columns of unequal length", RuleRow{{}, 1, 1, 1, 1, L{1, 2}, L{1}, L{"a1", "a1"}}, "UnmatchedRule", true},
    {"no alternative", RuleRow{{}, 1, 1, 1, 1, L{}, L{}, L{}}, "UnmatchedRule", true},
    {"a label column of numbers", RuleRow{{}, 1, 1, 1, 1, L{1}, L{1}, L{1}}, "UnmatchedRule", true},
    {"a missing column", RuleRow{{}, 1, 1, 1, 1, L{1}, L{1}}, "UnmatchedRule", true},
    {"a group without its group", RuleRow{{}, 1, 1, 2, 1, 2, 2, L{4}, L{5}, L{"a1"}, L{9}, L{}, 1}, "UnmatchedRule",
     true},
};

TEST(RuleRows, EachRowReadsAsItsLayout) {
    for (const RowCase& c : kRows) {
        const RuleReading reading = readRule(c.row);
        EXPECT_EQ(ruleName(reading.rule), c.layout) << c.name << " (fault: " << reading.fault << ")";
        // Compares whether there is a message, not its wording, so fault texts can be reworded
        // without touching the table.
        EXPECT_EQ(!reading.fault.empty(), c.fault) << c.name << ": fault \"" << reading.fault << "\"";
    }
}

TEST(RuleRows, ColumnsAreReadInPlace) {
    const RuleReading reading =
        readRule(RuleRow{{}, 3, 1, 1, 1, L{6, 8}, L{1, 2}, L{"a1", "a3"}, L{7}, L{3}, L{"a2"}});
    // The pointer leads into reading, which must therefore outlive it; it is null if the row was
    // read as another layout.
    const auto* rule = std::get_if<ZoomOrWindowRule>(&reading.rule);
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->closeupPart);
    EXPECT_EQ(rule->windowFlags, (std::vector<int>{6, 8}));
    EXPECT_EQ(rule->windows, (std::vector<int>{1, 2}));
    EXPECT_EQ(rule->windowLabels, (std::vector<std::string>{"a1", "a3"}));
    EXPECT_EQ(rule->setFlags, std::vector<int>{7});
    EXPECT_EQ(rule->hotspots, std::vector<int>{3});
    EXPECT_EQ(rule->closeupLabels, std::vector<std::string>{"a2"});

    // Unlike the table's piece row, the prefixes differ here, so a swapped order would show.
    const RuleReading slots = readRule(RuleRow{{}, 1, 2, 1, 1, 1, L{1, 2}, L{"s", "t"}, L{2, 4}, L{"a1", "a2"}, 3});
    const auto* piece = std::get_if<PieceSlotRule>(&slots.rule);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->slotPrefixes, (std::vector<std::string>{"s", "t"}));
    // The flag is the plain number at position 10, after the four lists.
    EXPECT_EQ(piece->doneFlag, 3);
}

}  // namespace
}  // namespace latchkey::engine
