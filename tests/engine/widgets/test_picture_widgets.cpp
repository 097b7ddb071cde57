// The tile-swap puzzle and the matching board on the test level's close-ups 6 (four tiles m1..m4 in
// a 2 by 2 grid) and 7 (four cards m1..m4, two pairs), through real taps on the tiles and cards.
#include <functional>

#include "engine/widgets/matching_board.h"
#include "engine/miss_feedback.h"
#include "engine/widgets/picture_board.h"
#include "engine/sheet/script_variants.h"
#include "engine/widgets/tile_swap_puzzle.h"
#include "tests/engine/level_world.h"

namespace latchkey::engine::testing {
namespace {

// The test level with one close-up's puzzle replaced, on the same art.
class PictureWidgets : public LevelWorld {
protected:
    void openPanel(int k) { openPuzzlePanel(k); }
    std::string closeup(int k) const { return puzzleCloseup(k); }
};

// A tile keeps two things apart that a swap could mix up: where its clip stands (x and y) and
// which face it shows (the clip's current frame). The helpers read them separately, because after
// a swap the clips are back at their own places and just the frames have changed hands.
class TileSwaps : public PictureWidgets {
protected:
    // Tiles 1..4 start on faces 1..4; solved is faces 2 1 3 4 (one swap of tiles 1 and 2) once flag 10 is set.
    void SetUp() override {
        remakeWith([](LevelTables& t) {
            TileSwapPuzzle p;
            p.id = 6;
            p.columns = 2;
            p.rows = 2;
            // Entry i - 1 belongs to tile i. Compared with solvedFaces, entries 0 and 1 differ, so
            // exchanging tiles 1 and 2 solves the board, and the tests that swap or refuse other
            // tiles cannot solve it by accident.
            p.startFaces = {1, 2, 3, 4};
            p.solvedFaces = {2, 1, 3, 4};
            p.gateFlag = 10;
            // Flag 11 is the one the solving test expects raised once the success has played
            // through.
            t.scripts.hotspots[6].closeup = script::puzzlePanel(11, script::tileSwap(p), {9});
        });
        openPanel(6);
    }
    std::string tile(int i) const { return closeup(6) + "/m" + std::to_string(i); }
    int face(int i) const { return at(tile(i))->currentFrame(); }
    bool glows(int i) const { return at(tile(i))->glow().has_value(); }
};

// Tiles are numbered from 1, row by row, so consecutive numbers are not enough to be neighbours:
// in three columns tile 3 ends a row and tile 4 starts the next, and neither lists the other.
TEST_F(TileSwaps, TheNeighboursOfAGridShareASide) {
    TileSwapPuzzle three;
    three.columns = 3;
    three.rows = 3;
    // The vectors are compared in order, so neighbours must come in ascending order. Tile 5, in
    // the middle, gives 5 - 3, 5 - 1, 5 + 1 and 5 + 3, that is 2, 4, 6, 8.
    const std::vector<std::vector<int>> expected{{2, 4}, {1, 3, 5}, {2, 6}, {1, 5, 7}, {2, 4, 6, 8},
                                                 {3, 5, 9}, {4, 8}, {5, 7, 9}, {6, 8}};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(three.neighbours(i), expected[static_cast<std::size_t>(i - 1)]) << "tile " << i;
}

TEST_F(TileSwaps, NeighboursSlideUnderTheLockAndEndAtHomeWithTheirFacesExchanged) {
    // The places are read before the first tap, since the slide moves both clips and the end of
    // the test compares against these values exactly.
    const double x1 = at(tile(1))->x();
    const double x3 = at(tile(3))->x();
    const double y3 = at(tile(3))->y();
    // With two columns, tile 3 lies directly under tile 1 (1 + 2), so this pair is a legal swap
    // along a column.
    tap(tile(1));
    EXPECT_TRUE(glows(1));
    tap(tile(3));
    EXPECT_TRUE(glows(3));
    EXPECT_TRUE(locked());
    wait(200);
    EXPECT_NE(at(tile(1))->y(), at(tile(3))->y()) << "half way: both are moving";
    EXPECT_TRUE(locked());
    // The waits add up to 420 ms. The lock must still be held at 200 and be gone by 420, so a
    // slower slide fails here.
    wait(220);
    EXPECT_FALSE(locked());
    EXPECT_EQ(at(tile(1))->x(), x1);
    EXPECT_EQ(at(tile(3))->x(), x3);
    EXPECT_EQ(at(tile(3))->y(), y3);
    EXPECT_EQ(face(1), 3);
    EXPECT_EQ(face(3), 1);
    EXPECT_FALSE(glows(1));
    EXPECT_FALSE(glows(3));
    // The field with the puzzle's id 6 in its name holds the first pick. It must read "none"
    // again, or the next tap would be taken as the second half of a swap.
    EXPECT_EQ(level().fields().read("Z_6_CLIP_temp")->get<std::string>(), "none");
}

TEST_F(TileSwaps, ADiagonalOrTheSameTileRefusesAndDeselectsAfterFiftyMilliseconds) {
    // In the 2 by 2 grid tiles 1 and 4 touch at a corner, and 2 with 2 is the same tile twice. The
    // second round starts on the board the first one left, so it also relies on the refusal having
    // cleared the selection and the lock.
    for (const auto& [first, second] : std::vector<std::pair<int, int>>{{1, 4}, {2, 2}}) {
        tap(tile(first));
        tap(tile(second));
        EXPECT_TRUE(locked()) << first << " then " << second;
        EXPECT_TRUE(glows(first));
        wait(60);
        EXPECT_FALSE(locked());
        EXPECT_FALSE(glows(first));
        EXPECT_FALSE(glows(second));
        // The start faces equal the tile numbers, so face i on tile i means nothing was exchanged.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(face(i), i) << "no tile moved, " << first << " then " << second;
    }
}

TEST_F(TileSwaps, ASolvedArrangementCountsOnlyOnceTheClueIsSeen) {
    tap(tile(1));
    tap(tile(2));
    // This lets the slide finish, since the faces are compared at its end. The arrangement is now
    // the solved one, but flag 10 is still down.
    wait(420);
    EXPECT_EQ(face(1), 2);
    EXPECT_EQ(face(2), 1);
    EXPECT_EQ(label(closeup(6)), "a2") << "the gate is shut";
    // The tiles already stand solved, so the next press has to run the check without moving them.
    // Picking tile 3 twice does that: a swap would spoil the arrangement.
    level().flags.raise(10);
    tap(tile(3));
    tap(tile(3));  // a refusal runs the check too
    EXPECT_TRUE(locked());
    EXPECT_FALSE(at(tile(1))->pointerCursor()) << "a solved board is disarmed";
    wait(700);
    EXPECT_EQ(flag(11), 1);
    EXPECT_EQ(label(closeup(6)), "a4");
    EXPECT_FALSE(locked());
}

class Matching : public PictureWidgets {
protected:
    // Cards 1 and 2 form the first group, 3 and 4 the second: pairs (3, 2) and (4, 1).
    void SetUp() override {
        remakeWith([](LevelTables& t) {
            MatchingBoard b;
            b.id = 7;
            // Entry i - 1 is the pair value of card i: cards 2 and 3 hold 1, cards 1 and 4 hold 2.
            // Each value occurs once in each half of the list, so a pair takes one card from each
            // group.
            b.pairs = {2, 1, 1, 2};
            b.setFlag = 12;
            b.successLabel = "a3";
            t.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::matchingBoard(b), {10});
        });
        openPanel(7);
    }
    std::string card(int i) const { return closeup(7) + "/m" + std::to_string(i); }
    // Frame 1 is how an unmatched card stands and frame 2 how a matched one does, as the tests
    // below check.
    int look(int i) const { return at(card(i))->currentFrame(); }
    bool glows(int i) const { return at(card(i))->glow().has_value(); }
};

// Card 1 is in the first group, so it cannot open a pair and the stored pick stays "none". Card 3
// is in the second group and is taken. Pressing it again must not fill the second pick, or the
// card would be judged against itself.
TEST_F(Matching, APairStartsInTheSecondGroup) {
    tap(card(1));
    EXPECT_FALSE(glows(1)) << "a first pick from the first group is ignored";
    EXPECT_EQ(level().fields().read("Z_7_CLIP_temp")->get<std::string>(), "none");
    tap(card(3));
    EXPECT_TRUE(glows(3));
    tap(card(3));
    EXPECT_FALSE(locked()) << "a second press on the first pick does nothing";
    EXPECT_EQ(level().fields().read("Z_7_CLIP_secondclip")->get<std::string>(), "none");
}

TEST_F(Matching, AWrongPairTurnsBackAfterThreeHundredMilliseconds) {
    // Card 3 holds 1 and card 1 holds 2, so the pair is judged wrong. Card 3 has to come first, or
    // the opening press would be ignored.
    tap(card(3));
    tap(card(1));
    EXPECT_TRUE(locked());
    wait(250);
    EXPECT_TRUE(glows(3));
    // 250 + 60 = 310 ms, just past the three hundred: the highlight is checked on both sides of
    // the turn back.
    wait(60);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(glows(3));
    EXPECT_EQ(look(3), 1);
    EXPECT_EQ(look(1), 1);
    EXPECT_EQ(level().fields().read("Z_7_CLIP_match")->get<int>(), 0);
    EXPECT_EQ(sound_.startedCount(kMissSound), 1) << "a wrong pair is a miss";
    // These are read as soon as the cards have turned back, before the shake has moved them. The
    // last two checks compare with them exactly, so a shake that left a small offset behind would
    // fail.
    const double home1 = at(card(1))->x();
    const double home3 = at(card(3))->x();
    wait(60);
    EXPECT_NE(at(card(1))->x(), home1) << "both cards shake";
    EXPECT_NE(at(card(3))->x(), home3);
    wait(400);
    EXPECT_EQ(at(card(1))->x(), home1) << "and stand where they stood";
    EXPECT_EQ(at(card(3))->x(), home3);
}

TEST_F(Matching, APairStaysMatchedAndItsCardsStopAnsweringUntilTheBoardIsWon) {
    // Cards 3 and 2 both hold 1, which makes the first of the two pairs.
    tap(card(3));
    tap(card(2));
    wait(110);
    EXPECT_FALSE(locked());
    EXPECT_EQ(look(3), 2);
    EXPECT_EQ(look(2), 2);
    EXPECT_TRUE(glows(3)) << "the first pick keeps its highlight";
    EXPECT_EQ(level().fields().read("Z_7_CLIP_match")->get<int>(), 1);
    // The same pair again: its cards no longer answer, so it cannot count twice.
    tap(card(3));
    tap(card(2));
    wait(110);
    EXPECT_EQ(level().fields().read("Z_7_CLIP_match")->get<int>(), 1);
    EXPECT_EQ(flag(12), 0);
    // Cards 4 and 1 both hold 2. This is the second and last pair, so flag 12 must be up as soon
    // as the pair is judged, before the close-up has played on to "a4".
    tap(card(4));
    tap(card(1));
    wait(110);
    EXPECT_EQ(flag(12), 1);
    wait(700);
    EXPECT_EQ(label(closeup(7)), "a4");
    EXPECT_FALSE(at(card(4))->pointerCursor()) << "a won board is disarmed";
}

class Pictures : public PictureWidgets {
protected:
    // Figures fig1..fig3 of tiles t1..t3, placed with flags 20..22; the board's flag is 23.
    void SetUp() override {
        remakeWith([](LevelTables& t) {
            PictureBoard b;
            b.figures = {"fig1", "fig2", "fig3"};
            // Figure i takes flag 20 + i - 1, so figure 3 sets flag 22 and the board's own flag 23
            // follows directly after the last figure.
            b.firstFlag = 20;
            b.doneFlag = 23;
            b.successLabel = "a3";
            t.scripts.hotspots[7].closeup = script::puzzlePanel(12, script::pictureBoard(b), {10});
        });
    }
    // The parts come in three sorts: tN is the tile to choose, figN the figure shown once placed,
    // and clickmc1 the board that receives the chosen one.
    std::string part(const std::string& name) const { return closeup(7) + "/" + name; }
    bool shown(const std::string& name) const { return at(part(name))->visible(); }
};

TEST_F(Pictures, ASelectedFigureIsPlacedOnTheBoardInAnyOrder) {
    openPanel(7);
    tap(part("clickmc1"));
    EXPECT_EQ(flag(20) + flag(21) + flag(22), 0) << "the board places nothing before a tile is chosen";
    tap(part("t2"));
    EXPECT_TRUE(at(part("t2"))->glow().has_value());
    // The field holds the number of the chosen figure, 2 for t2, and the tap on the board places
    // what was chosen last.
    EXPECT_EQ(level().fields().read("strr")->get<int>(), 2);
    tap(part("t3"));
    EXPECT_FALSE(at(part("t2"))->glow().has_value()) << "one selection at a time";
    tap(part("clickmc1"));
    EXPECT_EQ(flag(22), 1);
    EXPECT_TRUE(shown("fig3"));
    EXPECT_FALSE(shown("t3"));
    tap(part("clickmc1"));  // the same figure again changes nothing
    EXPECT_EQ(flag(20) + flag(21), 0);
    // Figures 1 and 2 follow figure 3, so the order of placing is 3, 1, 2, and flag 23 rises with
    // the third placement.
    tap(part("t1"));
    tap(part("clickmc1"));
    tap(part("t2"));
    tap(part("clickmc1"));
    EXPECT_EQ(flag(23), 1);
    wait(700);
    EXPECT_EQ(label(closeup(7)), "a4");
}

TEST_F(Pictures, PlacedFiguresStayPlacedWhenTheBoardIsOpenedAgain) {
    openPanel(7);
    // Just one figure is placed, so the reopened board has to come back mixed: fig2 without its
    // tile t2, but t1 without its figure. A board set up from scratch or one shown as finished
    // would both fail.
    tap(part("t2"));
    tap(part("clickmc1"));
    tap("DownBtn");
    tick();
    tap(closeup(7) + "/clickmc");
    EXPECT_TRUE(shown("fig2"));
    EXPECT_FALSE(shown("t2"));
    EXPECT_FALSE(shown("fig1"));
    EXPECT_TRUE(shown("t1"));
}

}  // namespace
}  // namespace latchkey::engine::testing
