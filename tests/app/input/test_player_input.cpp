// A player's input and its one text form, as tables: every input command's line reads as the input it
// names and is written back as the same line; what a program gives at a point not whole is written at
// whole numbers; a window's events become the inputs the desktop and the page give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/give_input.h"
#include "app/scenario/error.h"
#include "app/scenario/input_line.h"
#include "app/scenario/words.h"

namespace latchkey::app {
namespace {

// Lines go through text and back: the first word picks the command, the rest are its arguments,
// and readInput makes the PlayerInput that inputLine writes out again. The tests check that round
// trip, the errors thrown for lines that cannot be read, the rounding of points, and window
// events, which are compared through the same inputLine text. A line must hold at least one word,
// since the first is taken unchecked.
PlayerInput readLine(const std::string& line) {
    const std::vector<Word> words = splitLine(line);
    return readInput(words.front().text, std::span<const Word>(words).subspan(1));
}

TEST(PlayerInput, EveryInputLineReadsAsItsInputAndIsWrittenBackTheSame) {
    struct Row {
        const char* line;
        // These numbers follow the order of the alternatives in PlayerInput, so reordering or
        // inserting one there means renumbering the rows.
        std::size_t kind;  // the alternative of PlayerInput it reads as
    };
    const std::vector<Row> rows = {
        {"down 10 20", 0},
        {"move -3 480", 1},
        {"up 0 0", 2},
        {"tap 400 240", 3},
        {"tap @level/Clip2/m10", 3},
        {"drag 16 @level/Clip2/m10/m10_1/hitMc", 4},
        {"key back", 5},
        {"key menu", 5},
        {"key search", 5},
        {"key other", 5},
        {"focus lost", 6},
        {"focus gained", 6},
        {"network up", 7},
        {"network down", 7},
        {"ads close", 8},
        {"ads interstitial fill", 9},
        {"ads banner nofill", 9},
        {"ads video fill", 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const PlayerInput input = readLine(row.line);
        EXPECT_EQ(input.index(), row.kind);
        EXPECT_EQ(inputLine(input), row.line);
        const std::string line = row.line;
        // The command is the text before the first space: "key back" must give "key".
        EXPECT_EQ(inputCommand(input), line.substr(0, line.find(' ')));
        EXPECT_TRUE(isInputCommand(inputCommand(input)));
    }
    // Commands of a scenario that are not a player's doing must be told apart from inputs.
    for (const char* other : {"wait", "tick", "expect", "print", "screenshot", "dump"}) EXPECT_FALSE(isInputCommand(other));
}

TEST(PlayerInput, AnInputLineNotAsItsUsageSaysIsAScriptError) {
    struct Row {
        const char* line;
        const char* error;
    };
    // Messages are compared whole, so a change to a usage text or its wording has to be made here
    // too.
    const std::vector<Row> rows = {
        {"tap", "tap: missing argument; usage: tap PATH, or tap X Y"},
        {"down 1 x", "down: Y must be a whole number, not \"x\""},
        {"drag 0 @level", "drag: ITEM must be a whole number from 1, not \"0\""},
        {"key home", "key: expected one of back, menu, search, other, not \"home\""},
        {"ads close now", "ads: unexpected argument \"now\"; usage: ads interstitial|banner|video fill|nofill, or ads close"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        try {
            readLine(row.line);
            // Reached only when readLine did not throw; without it a line wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& error) {
            EXPECT_STREQ(error.what(), row.error);
        }
    }
}

TEST(PlayerInput, PointsAreWrittenAtWholeStagePoints) {
    EXPECT_EQ(inputLine(PointerPress{{10.6, 2.4}}), "down 11 2");
    EXPECT_EQ(inputLine(PointerRelease{{-3.2, -0.6}}), "up -3 -1");
    // Halves round away from zero: 12.5 gives 13 here, and -2.5 gives -3 below.
    EXPECT_EQ(inputLine(Tap{wholePoint({12.5, 239.5})}), "tap 13 240");
    const platform::Point p = wholePoint({-2.5, 7.49});
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 7);
}

TEST(PlayerInput, AWindowsEventsAreTheInputsTheProgramsGive) {
    using Kind = platform::WindowEvent::Kind;
    // Closing the window is no player input, so it gives an empty optional and has no line.
    EXPECT_FALSE(windowInput({Kind::Closed, {}, platform::Key::Other}).has_value());
    struct Row {
        platform::WindowEvent event;
        const char* line;
    };
    const std::vector<Row> rows = {
        {{Kind::FocusLost, {}, platform::Key::Other}, "focus lost"},
        {{Kind::FocusGained, {}, platform::Key::Other}, "focus gained"},
        {{Kind::PointerDown, {12, 34}, platform::Key::Other}, "down 12 34"},
        {{Kind::PointerMove, {56, 78}, platform::Key::Other, true}, "move 56 78"},
        {{Kind::PointerUp, {90, 12}, platform::Key::Other}, "up 90 12"},
        {{Kind::KeyPressed, {}, platform::Key::Menu}, "key menu"},
    };
    for (const Row& row : rows) {
        const auto input = windowInput(row.event);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(input.has_value()) << row.line;
        EXPECT_EQ(inputLine(*input), row.line);
    }
}

}  // namespace
}  // namespace latchkey::app
