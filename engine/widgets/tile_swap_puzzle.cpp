// The tile-swap widget. A first press selects a tile (it glows); a second press on a tile that
// shares a side with it slides both into each other's place for 0.4 s under the input lock, after
// which they stand at home again with their faces exchanged. A second press on any other tile (the
// same one included) refuses: the selection glows off 50 ms later. After every swap and refusal the
// faces are compared with the solved faces; once all match while the gate holds, the close-up plays on.
#include "engine/widgets/tile_swap_puzzle.h"

#include <algorithm>

#include "engine/tables/level_tables.h"
#include "engine/sheet/node.h"
#include "engine/widgets/widget_parts.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;
namespace parts = widget_parts;

namespace {

// Bounds columns and rows separately, so a grid read from a sheet has at most 10 x 10 = 100 tiles.
constexpr int kMaxSide = 10;
constexpr int kMaxFaces = 1000;
constexpr platform::TimeMs kSlideMs = 400;
constexpr platform::TimeMs kRefusalMs = 50;

class TileSwap : public PuzzleWidget {
public:
    // The prefix reads p_.id, not the moved-from argument, which works because p_ is declared
    // before prefix_. Puzzle 7 gets "Z_7_CLIP_", which keeps its level fields apart from those of
    // another id.
    explicit TileSwap(TileSwapPuzzle puzzle) : p_(std::move(puzzle)), prefix_("Z_" + std::to_string(p_.id) + "_CLIP_") {}

    std::string kind() const override { return "tileSwap"; }

    void check(const LevelTables& t, const std::string& where, std::vector<std::string>& faults) const override {
        const auto tiles = static_cast<std::size_t>(p_.tiles());
        if (p_.startFaces.size() != tiles || p_.solvedFaces.size() != tiles)
            faults.push_back(where + ": a tile-swap puzzle of " + std::to_string(tiles) +
                             " tiles needs as many start and solved faces");
        // Sorted copies compare which faces occur and how often, leaving their order aside: 1,2,2
        // against 1,1,2 is a fault, 1,2,2 against 2,1,2 is not. That is enough, since swaps of
        // neighbours can reach every arrangement of a grid.
        std::vector<int> start = p_.startFaces;
        std::vector<int> solved = p_.solvedFaces;
        std::sort(start.begin(), start.end());
        std::sort(solved.begin(), solved.end());
        if (start != solved)
            faults.push_back(where + ": the solved faces are not the start faces rearranged, so no swaps can reach them");
        checkWithin(faults, where, "gate flag", p_.gateFlag, 0, t.flagCount);
        checkWithin(faults, where, "flag", p_.setFlag, 0, t.flagCount);
    }

    void arm(Level& level, const ClipRef& closeup) const override {
        // The selection and both counters live in the level's fields, not in the widget, whose
        // methods are const. They are emptied here so that a selection left from an earlier
        // opening cannot turn the first press into a second one.
        clip(level, "temp") = ClipRef();
        clip(level, "secondclip") = ClipRef();
        clip(level, "clip") = ClipRef();
        counter(level, "GlowCount") = 0;
        counter(level, "correctCount") = 0;
        for (int i = 1; i <= p_.tiles(); ++i) {
            ClipRef tile = parts::piece(closeup, i);
            tile->gotoAndStop(p_.startFaces[static_cast<std::size_t>(i - 1)]);
            // num is what neighbours() later compares, and dx, dy are the home position slideEnded
            // puts the tile back to, so the tile must stand at home when it is armed.
            valuesOf(tile).num = i;
            valuesOf(tile).dx = tile->x();
            valuesOf(tile).dy = tile->y();
            tile->setPointerCursor(true);
            tile->addListener(ClipEvent::Click, level.key(listenerName()),
                              level.clipHandler([closeup, self = this](Level& l, const ClipRef& pressed) {
                                  self->press(l, closeup, pressed);
                              }));
        }
    }

    void addFields(Level& level, platform::FieldTable& fields) const override {
        parts::addClipFields(level, fields, {prefix_ + "temp", prefix_ + "secondclip", prefix_ + "clip"});
        parts::addCounterFields(level, fields, {prefix_ + "GlowCount", prefix_ + "correctCount"});
        parts::addListField(fields, prefix_ + "frmArr", p_.startFaces);
        parts::addListField(fields, "Z" + std::to_string(p_.id) + "_FIN_ARR", p_.solvedFaces);
        // The empty first entry of the table and of each row makes both count from 1. In a 2 x 2
        // grid, row 1 holds "", 2, 3. The lambda keeps its own copy of the puzzle, so the field
        // does not depend on the widget.
        fields.add(prefix_ + "nextArr", [puzzle = p_] {
            platform::FieldValue rows = platform::FieldValue::array({""});
            for (int i = 1; i <= puzzle.tiles(); ++i) {
                platform::FieldValue row = platform::FieldValue::array({""});
                for (int n : puzzle.neighbours(i)) row.push_back(n);
                rows.push_back(row);
            }
            return rows;
        });
    }

    void lintArt(WidgetArt& art, const std::string& who) const override {
        const std::string puzzle = who + ", tile-swap puzzle " + std::to_string(p_.id);
        // Each tile needs frames up to the highest face in either list, because swaps can bring
        // any face to any tile. Both lists must be non-empty here; the reader ensures at least one
        // face in each.
        const int faces = std::max(*std::max_element(p_.startFaces.begin(), p_.startFaces.end()),
                                   *std::max_element(p_.solvedFaces.begin(), p_.solvedFaces.end()));
        for (int i = 1; i <= p_.tiles(); ++i) {
            const std::string name = "m" + std::to_string(i);
            if (art.child(name, WidgetArt::Need::Clip, puzzle))
                art.framesAtLeast(name, faces, puzzle + ", whose tiles show each face on its frame");
        }
        art.label(p_.successLabel, puzzle + ", which plays it when solved");
    }

    // The answer: swaps of neighbours along the grid's snake (row 1 left to right, row 2 right to
    // left, ...), where each tile is the next one's neighbour: every arrangement sorts that way. Tiles
    // already solved (the gate came after them) take one swap and its swap back, the checks.
    std::vector<WidgetMove> solverMoves(Level& level, const ClipRef& closeup) const override {
        // arm() turns the pointer cursor on, so a tile without it is no longer armed. With a tile
        // already selected, the first press of the answer would count as a second press and shift
        // every pair after it.
        if (!parts::piece(closeup, 1)->pointerCursor() || clip(level, "temp")) return {};
        if (p_.gateFlag != 0 && !level.flags.isSet(p_.gateFlag)) return {};
        std::vector<int> snake;
        // Odd rows run backwards, so that consecutive entries share a side even where a row ends:
        // a grid of 3 columns and 2 rows gives 1, 2, 3, 6, 5, 4.
        for (int row = 0; row < p_.rows; ++row)
            for (int column = 0; column < p_.columns; ++column)
                snake.push_back(row * p_.columns + (row % 2 == 0 ? column : p_.columns - 1 - column) + 1);
        std::vector<int> faces;
        for (int tile : snake) faces.push_back(parts::piece(closeup, tile)->currentFrame());
        WidgetMove answer{"the answer", {}};
        // Records the two presses and makes the same exchange in faces, so the next search sees
        // the board as those presses will leave it.
        auto swapAt = [&](std::size_t at) {
            answer.presses.push_back("m" + std::to_string(snake[at]));
            answer.presses.push_back("m" + std::to_string(snake[at + 1]));
            std::swap(faces[at], faces[at + 1]);
        };
        // Places before this one are final. The wanted face is found further along and brought
        // back one neighbour at a time. In a 2 x 2 grid with faces 1,2,3,4 and solution 4,2,3,1,
        // the snake is 1,2,4,3 and the presses are m2 m4, m1 m2, m2 m4.
        for (std::size_t place = 0; place < snake.size(); ++place) {
            const int wanted = p_.solvedFaces[static_cast<std::size_t>(snake[place] - 1)];
            std::size_t from = place;
            while (from < faces.size() && faces[from] != wanted) ++from;
            if (from == faces.size()) return {};  // faces the solved ones cannot be made of
            while (from > place) swapAt(--from);
        }
        if (answer.presses.empty() && snake.size() > 1) {
            swapAt(0);
            swapAt(0);
        }
        return {answer};
    }

    bool progressRefs(WidgetRefs& refs) const override {
        // Flag 0 means none, so it is not reported as progress the puzzle touches.
        if (p_.gateFlag > 0) refs.flagsRead.push_back(p_.gateFlag);
        if (p_.setFlag > 0) refs.flagsSet.push_back(p_.setFlag);
        return true;
    }

    std::vector<std::string> partNames() const override { return parts::numberedNames("m", p_.tiles()); }

private:
    std::string listenerName() const { return prefix_ + "tilePressed"; }
    ClipRef& clip(Level& level, const char* field) const { return parts::clipField(level, prefix_ + field); }
    int& counter(Level& level, const char* field) const { return parts::counterField(level, prefix_ + field); }

    // Compares the numbers arm() gave the tiles. A tile is not its own neighbour, so pressing the
    // selected tile again ends in a refusal.
    bool neighbours(const ClipRef& a, const ClipRef& b) const {
        const std::vector<int> next = p_.neighbours(valuesOf(a).num);
        return std::find(next.begin(), next.end(), valuesOf(b).num) != next.end();
    }

    void press(Level& level, const ClipRef& closeup, const ClipRef& tile) const {
        clip(level, "clip") = tile;
        // These are references into the level's fields: assigning to first below is what stores
        // the selection for the next press.
        ClipRef& first = clip(level, "temp");
        ClipRef& second = clip(level, "secondclip");
        if (!first) {
            counter(level, "GlowCount") = 1;
            first = tile;
            tile->setGlow(level.tables().glow);
            return;
        }
        bool swapped = false;
        if (!second) {
            counter(level, "GlowCount") = 2;
            if (neighbours(first, tile)) {
                swap(level, closeup, first, tile);
                swapped = true;
            }
        }
        if (counter(level, "GlowCount") == 2 && !swapped) refuse(level, closeup);
    }

    // Only starts the slides. The selection, the noted faces and the input lock stay in place
    // until slideEnded has run for both tiles.
    void swap(Level& level, const ClipRef& closeup, const ClipRef& first, const ClipRef& second) const {
        clip(level, "secondclip") = second;
        // The faces are noted before anything moves; the frames themselves change only once both
        // tiles have landed.
        valuesOf(first).fm = first->currentFrame();
        valuesOf(second).fm = second->currentFrame();
        second->setGlow(level.tables().glow);
        level.lockInput();
        // As every handler of the level, so that a save meanwhile holds the progress before the swap.
        auto landed = level.action([closeup, self = this](Level& l) { self->slideEnded(l, closeup); });
        // Both destinations are read before either tween starts, so moving the first tile cannot
        // alter where the second one goes.
        const platform::TweenTarget toSecond{second->x(), second->y()};
        const platform::TweenTarget toFirst{first->x(), first->y()};
        level.services().tweens.to(first, toSecond, kSlideMs, platform::Ease::Default, landed);
        level.services().tweens.to(second, toFirst, kSlideMs, platform::Ease::Default, landed);
    }

    // Runs as each of the two slides lands; the second one completes the swap.
    void slideEnded(Level& level, const ClipRef& closeup) const {
        // Counts landed slides, whatever the field's name suggests. It is a reference, so the
        // reset to 0 below readies the field for the next swap.
        int& landed = counter(level, "correctCount");
        landed += 1;
        if (landed < 2) return;
        ClipRef& first = clip(level, "temp");
        ClipRef& second = clip(level, "secondclip");
        // The clips go back home and only their faces change places. A tile number therefore
        // always means the same grid cell, which the neighbour test and the comparison with the
        // solved faces rely on.
        for (const ClipRef& tile : {first, second}) {
            tile->setPosition(valuesOf(tile).dx, valuesOf(tile).dy);
            tile->clearGlow();
        }
        // Uses the noted faces, not the current frames: with faces 3 and 5, the first tile already
        // shows 5 when the second is set, and its fm still gives 3.
        first->gotoAndStop(valuesOf(second).fm);
        second->gotoAndStop(valuesOf(first).fm);
        level.unlockInput();
        // Emptied only after the last use of both tiles, since these references are the level's
        // fields themselves. The next press then selects afresh.
        first = ClipRef();
        second = ClipRef();
        landed = 0;
        checkSolved(level, closeup);
    }

    void refuse(Level& level, const ClipRef& closeup) const {
        // A refusal changes no face, but checking here lets a board arranged before its gate flag
        // was set count without another swap.
        checkSolved(level, closeup);
        level.lockInput();
        level.delay(kRefusalMs, closeup, [self = this](Level& l) {
            // Looks the field up again when the delay ends, as the selection is kept until then
            // for its glow to be cleared.
            ClipRef& first = self->clip(l, "temp");
            first->clearGlow();
            first = ClipRef();
            l.unlockInput();
        });
    }

    // Solved once every tile shows its solved face while the gate holds.
    void checkSolved(Level& level, const ClipRef& closeup) const {
        if (p_.gateFlag != 0 && !level.flags.isSet(p_.gateFlag)) return;
        for (int i = 1; i <= p_.tiles(); ++i)
            if (parts::piece(closeup, i)->currentFrame() != p_.solvedFaces[static_cast<std::size_t>(i - 1)]) return;
        // The 0 stands where the wheel widget passes its item and the nullopt where it passes its
        // success delay; this puzzle has neither. The listener name must be the one arm()
        // registered under.
        parts::solve(level, closeup, {partNames(), listenerName(), p_.setFlag, 0, true, std::nullopt, p_.successLabel});
    }

    TileSwapPuzzle p_;
    std::string prefix_;
};

}  // namespace

std::vector<int> TileSwapPuzzle::neighbours(int tile) const {
    std::vector<int> out;
    // An unknown tile has no neighbours. This also returns before the division when columns is 0,
    // as tiles() is then 0.
    if (tile < 1 || tile > tiles()) return out;
    const int row = (tile - 1) / columns;
    const int column = (tile - 1) % columns;
    // The order of these tests gives the ascending result: tile 5 of a 3 x 3 grid yields 2, 4, 6,
    // 8. The column tests keep rows apart, so tiles 3 and 4 there are not neighbours.
    if (row > 0) out.push_back(tile - columns);
    if (column > 0) out.push_back(tile - 1);
    if (column + 1 < columns) out.push_back(tile + 1);
    if (row + 1 < rows) out.push_back(tile + columns);
    return out;
}

WidgetPtr tileSwapWidget(TileSwapPuzzle puzzle) { return std::make_shared<TileSwap>(std::move(puzzle)); }

WidgetPtr readTileSwapPuzzle(const SheetNode& data) {
    data.keys({"id", "columns", "rows", "startFaces", "solved", "gate", "setFlag", "successLabel"});
    TileSwapPuzzle p;
    p.id = data.at("id").integer(1, 9999);
    p.columns = data.at("columns").integer(1, kMaxSide);
    p.rows = data.at("rows").integer(1, kMaxSide);
    // The grid size must be read first, as both face lists are measured against it.
    const auto tiles = static_cast<std::size_t>(p.tiles());
    const SheetNode solved = data.at("solved");
    p.solvedFaces = solved.integers(1, kMaxFaces);
    if (p.solvedFaces.size() != tiles) solved.fail("needs one face for each of the " + std::to_string(tiles) + " tiles");
    if (const auto start = data.find("startFaces")) {
        p.startFaces = start->integers(1, kMaxFaces);
        if (p.startFaces.size() != tiles) start->fail("needs one face for each of the " + std::to_string(tiles) + " tiles");
    } else {
        // With this default the solved faces must be the numbers 1 to n in some order, or check()
        // reports them as out of reach.
        for (int i = 1; i <= p.tiles(); ++i) p.startFaces.push_back(i);  // tile i starts on face i
    }
    p.gateFlag = data.flagOr("gate", 0);
    p.setFlag = data.flagOr("setFlag", 0);
    p.successLabel = data.textOr("successLabel", p.successLabel);
    return tileSwapWidget(std::move(p));
}

}  // namespace latchkey::engine
