// What each puzzle widget offers a solver: nothing before its gate holds, its answer after, played
// as real taps on its parts from whatever state the parts are in, and nothing once solved; the
// picture board also each figure on its own, since each placement sets a flag.
#include <functional>

#include "engine/widgets/matching_board.h"
#include "engine/widgets/picture_board.h"
#include "engine/widgets/puzzle_widget.h"
#include "engine/sheet/script_variants.h"
#include "engine/widgets/tile_swap_puzzle.h"
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

struct MoveCase {
    std::string name;
    int hotspot;                                  // the test level's close-up holding the widget
    std::function<void(LevelTables&)> change;     // the widget put there; none: the test level's own
    int gate;                                     // the clue flag the answer waits for; 0 for none
    std::vector<std::string> scramble;            // parts pressed before the answer is asked for
    int solvedFlag;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class WidgetSolverMoves : public LevelWorld, public ::testing::WithParamInterface<MoveCase> {
protected:
    platform::ClipRef armedOn() const { return at(puzzleCloseup(GetParam().hotspot)); }
    std::vector<WidgetMove> moves() {
        const auto [widget, level] = armedWidget(armedOn());
        EXPECT_TRUE(widget) << "no widget is known on the close-up";
        return widget ? widget->solverMoves(*level, armedOn()) : std::vector<WidgetMove>{};
    }
    void play(const WidgetMove& move) {
        for (const std::string& part : move.presses) {
            tap(puzzleCloseup(GetParam().hotspot) + "/" + part);
            wait(500);  // a slide, a highlight or a judged pair holds the lock for a moment
        }
        wait(1000);
    }
};

TEST_P(WidgetSolverMoves, TheAnswerOnceTheGateHoldsSolvesFromAnyStateAndThenNothingIsLeft) {
    const MoveCase& c = GetParam();
    if (c.change) remakeWith(c.change);
    openPuzzlePanel(c.hotspot);
    for (const std::string& part : c.scramble) {
        tap(puzzleCloseup(c.hotspot) + "/" + part);
        wait(500);
    }
    if (c.gate != 0) {
        EXPECT_TRUE(moves().empty()) << "an answer cannot count before its clue is seen";
        level().flags.raise(c.gate);
    }
    const std::vector<WidgetMove> offered = moves();
    ASSERT_FALSE(offered.empty());
    play(offered.back());
    EXPECT_EQ(flag(c.solvedFlag), 1) << offered.back().what;
    EXPECT_TRUE(moves().empty()) << "a solved widget offers nothing";
}

TileSwapPuzzle reversedTiles() {
    TileSwapPuzzle p;
    p.id = 6;
    p.startFaces = {4, 3, 2, 1};
    p.solvedFaces = {1, 2, 3, 4};
    p.gateFlag = 10;
    return p;
}

MatchingBoard twoPairs() {
    MatchingBoard b;
    b.id = 7;
    b.pairs = {2, 1, 1, 2};
    b.setFlag = 12;
    b.successLabel = "a3";
    return b;
}

PictureBoard threeFigures() {
    PictureBoard b;
    b.figures = {"fig1", "fig2", "fig3"};
    b.firstFlag = 20;
    b.doneFlag = 23;
    b.successLabel = "a3";
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WidgetSolverMoves,
    ::testing::Values(
        MoveCase{"wheels", 6, nullptr, 10, {"c1", "c1", "c3"}, 11},
        MoveCase{"order", 7, nullptr, 0, {"c2"}, 12},
        MoveCase{"tileSwap", 6,
                 [](LevelTables& tables) { tables.scripts.hotspots[6].closeup = script::puzzlePanel(11, script::tileSwap(reversedTiles()), {9}); },
                 10, {"m1", "m2"}, 11},
        MoveCase{"matchingBoard", 7,
                 [](LevelTables& tables) { tables.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::matchingBoard(twoPairs()), {10}); },
                 0, {"m3", "m2"}, 12},
        MoveCase{"pictureBoard", 7,
                 [](LevelTables& tables) { tables.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::pictureBoard(threeFigures()), {10}); },
                 0, {"t2", "clickmc1"}, 23}),
    [](const ::testing::TestParamInfo<MoveCase>& test) { return test.param.name; });

class PictureBoardMoves : public LevelWorld {};

TEST_F(PictureBoardMoves, EachFigureIsAMoveOfItsOwnBesideTheWholeAnswer) {
    remakeWith([](LevelTables& tables) { tables.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::pictureBoard(threeFigures()), {10}); });
    openPuzzlePanel(7);
    const platform::ClipRef content = at(puzzleCloseup(7));
    const auto [widget, armedLevel] = armedWidget(content);
    ASSERT_TRUE(widget);
    auto named = [&] {
        std::vector<std::string> names;
        for (const WidgetMove& move : widget->solverMoves(*armedLevel, content)) names.push_back(move.what);
        return names;
    };
    EXPECT_EQ(named(), (std::vector<std::string>{"figure 1 placed", "figure 2 placed", "figure 3 placed",
                                                 "every figure placed"}));
    const WidgetMove second = widget->solverMoves(*armedLevel, content)[1];
    EXPECT_EQ(second.presses, (std::vector<std::string>{"t2", "clickmc1"}));
    for (const std::string& part : second.presses) tap(puzzleCloseup(7) + "/" + part);
    EXPECT_EQ(flag(21), 1);
    EXPECT_EQ(flag(23), 0);
    EXPECT_EQ(named(), (std::vector<std::string>{"figure 1 placed", "figure 3 placed", "every figure placed"}));
    EXPECT_EQ(widget->solverMoves(*armedLevel, content).back().presses,
              (std::vector<std::string>{"t1", "clickmc1", "t3", "clickmc1"}));
}

}  // namespace
}  // namespace latchkey::engine::testing
