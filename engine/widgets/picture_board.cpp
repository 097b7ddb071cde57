// The picture-board widget. Arming it shows every figure already placed (its flag is 1) in place of
// its tile, and arms the tiles t<s>. A press on a tile selects it (the level's highlight on it
// alone) and arms the board; a press on the board places the selected figure: its flag, the figure
// shown, the tile hidden. Placing a figure again changes nothing. When all are placed the board's
// flag is set, the board disarmed and the content plays on.
#include "engine/widgets/picture_board.h"

#include "engine/tables/level_tables.h"
#include "engine/sheet/node.h"
#include "engine/widgets/widget_parts.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;
namespace parts = widget_parts;

namespace {

constexpr int kMaxTiles = 50;
const char* const kTileListener = "figureTilePressed";
const char* const kBoardListener = "boardPressed";

class Board : public PuzzleWidget {
public:
    explicit Board(PictureBoard board) : b_(std::move(board)) {}

    std::string kind() const override { return "pictureBoard"; }

    void check(const LevelTables& t, const std::string& where, std::vector<std::string>& faults) const override {
        if (b_.tiles() < 1) faults.push_back(where + ": a picture board without figures");
        if (b_.firstFlag < 1 || b_.flagOf(b_.tiles()) > t.flagCount)
            faults.push_back(where + ": the figures' flags " + std::to_string(b_.firstFlag) + ".." +
                             std::to_string(b_.flagOf(b_.tiles())) + " are not all flags of the level (1.." +
                             std::to_string(t.flagCount) + ")");
        checkWithin(faults, where, "flag", b_.doneFlag, 0, t.flagCount);
    }

    void arm(Level& level, const ClipRef& content) const override {
        selected(level) = 0;
        for (int s = 1; s <= b_.tiles(); ++s) {
            if (placed(level, s)) {
                figure(content, s)->setVisible(true);
                tile(content, s)->setVisible(false);
            }
            ClipRef t = tile(content, s);
            valuesOf(t).num = s;
            t->setPointerCursor(true);
            t->addListener(ClipEvent::Click, level.key(kTileListener),
                           level.clipHandler([content, self = this](Level& l, const ClipRef& pressed) {
                               self->select(l, content, pressed);
                           }));
        }
    }

    void addFields(Level& level, platform::FieldTable& fields) const override {
        parts::addCounterFields(level, fields, {b_.selectedField});
    }

    void lintArt(WidgetArt& art, const std::string& who) const override {
        const std::string board = who + ", picture board";
        art.child(b_.board, WidgetArt::Need::Any, board);
        for (int s = 1; s <= b_.tiles(); ++s) {
            art.child("t" + std::to_string(s), WidgetArt::Need::Any, board);
            art.child(b_.figures[static_cast<std::size_t>(s - 1)], WidgetArt::Need::Any, board);
        }
        art.label(b_.successLabel, board + ", which plays it when every figure is placed");
    }

    // Each figure not yet placed, on its own (its flag is progress, which a rule may read), and all of
    // them at once, the answer.
    std::vector<WidgetMove> solverMoves(Level& level, const ClipRef& content) const override {
        std::vector<WidgetMove> moves;
        WidgetMove answer{"every figure placed", {}};
        for (int s = 1; s <= b_.tiles(); ++s) {
            if (placed(level, s) || !tile(content, s)->pointerCursor()) continue;
            const std::vector<std::string> placing{"t" + std::to_string(s), b_.board};
            moves.push_back({"figure " + std::to_string(s) + " placed", placing});
            answer.presses.insert(answer.presses.end(), placing.begin(), placing.end());
        }
        if (moves.size() > 1) moves.push_back(std::move(answer));
        return moves;
    }

    // Each figure placed sets its flag, and the last sets the board's.
    bool progressRefs(WidgetRefs& refs) const override {
        for (int s = 1; s <= b_.tiles(); ++s) refs.flagsSet.push_back(b_.flagOf(s));
        if (b_.doneFlag > 0) refs.flagsSet.push_back(b_.doneFlag);
        return true;
    }

    std::vector<std::string> partNames() const override {
        std::vector<std::string> names = parts::numberedNames("t", b_.tiles());
        names.push_back(b_.board);
        return names;
    }

private:
    int& selected(Level& level) const { return parts::counterField(level, b_.selectedField); }
    bool placed(Level& level, int s) const { return level.flags.isSet(b_.flagOf(s)); }
    static ClipRef tile(const ClipRef& content, int s) { return content->child("t" + std::to_string(s)); }
    ClipRef figure(const ClipRef& content, int s) const {
        return content->child(b_.figures[static_cast<std::size_t>(s - 1)]);
    }

    // A press on a tile: tile t<s> carries its number s.
    void select(Level& level, const ClipRef& content, const ClipRef& pressed) const {
        const int s = valuesOf(pressed).num;
        selected(level) = s;
        for (int other = 1; other <= b_.tiles(); ++other) tile(content, other)->clearGlow();
        pressed->setGlow(level.tables().glow);
        ClipRef board = content->child(b_.board);
        board->setPointerCursor(true);
        board->addListener(ClipEvent::Click, level.key(kBoardListener),
                           level.clipHandler([content, self = this](Level& l, const ClipRef&) { self->place(l, content); }));
    }

    // A press on the board with a tile selected.
    void place(Level& level, const ClipRef& content) const {
        const int s = selected(level);
        if (s < 1 || s > b_.tiles()) return;
        level.flags.raise(b_.flagOf(s));
        figure(content, s)->setVisible(true);
        tile(content, s)->setVisible(false);
        for (int t = 1; t <= b_.tiles(); ++t)
            if (!placed(level, t)) return;
        parts::solve(level, content, {{b_.board}, kBoardListener, b_.doneFlag, 0, false, std::nullopt, b_.successLabel});
    }

    PictureBoard b_;
};

}  // namespace

WidgetPtr pictureBoardWidget(PictureBoard board) { return std::make_shared<Board>(std::move(board)); }

WidgetPtr readPictureBoard(const SheetNode& data) {
    data.keys({"figures", "firstFlag", "doneFlag", "board", "selectedField", "successLabel"});
    PictureBoard b;
    const SheetNode figures = data.at("figures");
    for (const SheetNode& f : figures.list()) b.figures.push_back(f.text());
    if (b.figures.empty() || b.figures.size() > kMaxTiles)
        figures.fail("a picture board needs 1 to " + std::to_string(kMaxTiles) + " figures");
    b.firstFlag = data.at("firstFlag").flag();
    b.doneFlag = data.flagOr("doneFlag", 0);
    b.board = data.textOr("board", b.board);
    b.selectedField = data.textOr("selectedField", b.selectedField);
    b.successLabel = data.textOr("successLabel", b.successLabel);
    return pictureBoardWidget(std::move(b));
}

}  // namespace latchkey::engine
