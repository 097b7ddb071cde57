// The matching-board widget. A card of the second group is picked first (it glows); a card of the
// first group cannot start a pair. The second pick is judged under the input lock: a pair shows both
// cards matched (frame 2) after 100 ms, a miss turns both back (frame 1) after 300 ms and shakes
// them. A matched card stops answering presses, so one pair can never count twice. With every pair
// matched the flag is set and the close-up plays on.
#include "engine/widgets/matching_board.h"

#include <algorithm>

#include "engine/tables/level_tables.h"
#include "engine/miss_feedback.h"
#include "engine/sheet/node.h"
#include "engine/widgets/widget_parts.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;
namespace parts = widget_parts;

namespace {

// Caps both the number of cards and the largest pair value that readMatchingBoard accepts.
constexpr int kMaxCards = 200;
constexpr platform::TimeMs kPairMs = 100;
constexpr platform::TimeMs kMissMs = 300;

// No press changes the widget object: the picked cards and the count of pairs live in level fields
// whose names start with prefix_, so two boards on one level need different ids. Board 7 uses
// names starting with "Z_7_CLIP_".
class Board : public PuzzleWidget {
public:
    explicit Board(MatchingBoard board) : b_(std::move(board)), prefix_("Z_" + std::to_string(b_.id) + "_CLIP_") {}

    std::string kind() const override { return "matchingBoard"; }

    // Sorts a copy of each half and compares them: equal lists without a repeated neighbour mean
    // each value sits once in each half. {3, 1, 2, 2, 3, 1} gives {1, 2, 3} twice and passes; {1,
    // 1, 1, 1} has equal halves but fails on the repeat.
    void check(const LevelTables& t, const std::string& where, std::vector<std::string>& faults) const override {
        const int half = b_.cards() / 2;
        if (b_.cards() < 2 || b_.cards() % 2 != 0)
            faults.push_back(where + ": a matching board needs an even number of cards");
        // An odd count gives halves of different size, so the comparison below reports a second
        // fault; an empty board gives two equal empty lists and only the count fault.
        std::vector<int> first(b_.pairs.begin(), b_.pairs.begin() + half);
        std::vector<int> second(b_.pairs.begin() + half, b_.pairs.end());
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        if (first != second || std::adjacent_find(first.begin(), first.end()) != first.end())
            faults.push_back(where + ": each pair value must be held by exactly one card of each half of the board");
        checkWithin(faults, where, "flag", b_.setFlag, 0, t.flagCount);
    }

    void arm(Level& level, const ClipRef& closeup) const override {
        // Emptying the slots and the count first keeps a pick left from an earlier opening from
        // becoming half of a new pair.
        clip(level, "clip") = ClipRef();
        clip(level, "temp") = ClipRef();
        clip(level, "secondclip") = ClipRef();
        matched(level) = 0;
        for (int i = 1; i <= b_.cards(); ++i) {
            ClipRef card = parts::piece(closeup, i);
            valuesOf(card).num = i;
            card->gotoAndStop(1);
            card->setPointerCursor(true);
            // press reads num to tell which half a card is in, and judge compares props, so both
            // must be set before the card can be pressed. Cards count from 1, the list from 0.
            valuesOf(card).props = b_.pairs[static_cast<std::size_t>(i - 1)];
            card->addListener(ClipEvent::Click, level.key(listenerName()),
                              level.clipHandler([closeup, self = this](Level& l, const ClipRef& pressed) {
                                  // The handler holds a bare pointer to this widget, so the widget
                                  // must outlive the listeners.
                                  self->press(l, closeup, pressed);
                              }));
        }
    }

    void addFields(Level& level, platform::FieldTable& fields) const override {
        parts::addClipFields(level, fields, {prefix_ + "temp", prefix_ + "secondclip", prefix_ + "clip"});
        parts::addCounterFields(level, fields, {prefix_ + "match"});
        parts::addListField(fields, b_.pairsField, b_.pairs);
    }

    void lintArt(WidgetArt& art, const std::string& who) const override {
        const std::string board = who + ", matching board " + std::to_string(b_.id);
        for (int i = 1; i <= b_.cards(); ++i) {
            const std::string name = "m" + std::to_string(i);
            if (art.child(name, WidgetArt::Need::Clip, board))
                art.framesAtLeast(name, 2, board + ", whose cards show their matched look on frame 2");
        }
        art.label(b_.successLabel, board + ", which plays it when every pair is matched");
    }

    // The answer: every pair not yet matched, its card of the second group first. A wrong pair turns
    // back and counts nothing: no move of its own.
    std::vector<WidgetMove> solverMoves(Level& level, const ClipRef& closeup) const override {
        // With a card already picked, the first press of the answer would count as a second pick,
        // so there is no answer to offer from here.
        if (clip(level, "temp")) return {};
        WidgetMove answer{"the answer", {}};
        const int half = b_.cards() / 2;
        for (int second = half + 1; second <= b_.cards(); ++second) {
            // arm gives every card the pointer cursor and pairFound takes it away, so the cursor
            // tells which cards are still to be matched.
            if (!parts::piece(closeup, second)->pointerCursor()) continue;
            for (int first = 1; first <= half; ++first)
                if (b_.pairs[static_cast<std::size_t>(first - 1)] == b_.pairs[static_cast<std::size_t>(second - 1)]) {
                    // For pairs {1, 2, 2, 1} half is 2: card 3 finds card 2, then card 4 finds
                    // card 1, which gives m3, m2, m4, m1.
                    answer.presses.push_back("m" + std::to_string(second));
                    answer.presses.push_back("m" + std::to_string(first));
                }
        }
        if (answer.presses.empty()) return {};
        return {answer};
    }

    bool progressRefs(WidgetRefs& refs) const override {
        if (b_.setFlag > 0) refs.flagsSet.push_back(b_.setFlag);
        return true;
    }

    std::vector<std::string> partNames() const override { return parts::numberedNames("m", b_.cards()); }

private:
    // arm adds the listener under this name, and pairFound and the final solve pass the same name,
    // so they must stay in step.
    std::string listenerName() const { return prefix_ + "cardPressed"; }
    ClipRef& clip(Level& level, const char* field) const { return parts::clipField(level, prefix_ + field); }
    int& matched(Level& level) const { return parts::counterField(level, prefix_ + "match"); }

    void press(Level& level, const ClipRef& closeup, const ClipRef& card) const {
        // These are references to the level's own fields: filling them is what moves the board
        // from no pick to one pick to a pair being judged.
        ClipRef& first = clip(level, "temp");
        ClipRef& second = clip(level, "secondclip");
        if (first && second) return;  // a pair is being judged
        clip(level, "clip") = card;
        if (!first) {
            // With 6 cards, presses on cards 1 to 3 are ignored here and 4 to 6 can open a pair.
            if (valuesOf(card).num <= b_.cards() / 2) return;  // a pair starts in the second group
            first = card;
            card->setGlow(level.tables().glow);
            return;
        }
        // Without this check a card pressed twice would be compared with itself and count as a
        // pair.
        if (card == first) return;
        // Another card of the second group is accepted too; as no value repeats within a group, it
        // ends as a miss.
        second = card;
        judge(level, closeup);
    }

    // The second pick: a pair shows matched, a miss turns back, each after its pause.
    void judge(Level& level, const ClipRef& closeup) const {
        // The verdict is fixed at the second pick and only its display waits. Both slots stay
        // filled through the pause, which makes press refuse further cards until the outcome
        // empties them.
        const bool pair = valuesOf(clip(level, "temp")).props == valuesOf(clip(level, "secondclip")).props;
        // Both outcomes start by unlocking; an outcome that did not would leave the input locked.
        level.lockInput();
        level.delay(pair ? kPairMs : kMissMs, closeup, [closeup, pair, self = this](Level& l) {
            pair ? self->pairFound(l, closeup) : self->pairMissed(l);
        });
    }

    void pairFound(Level& level, const ClipRef& closeup) const {
        level.unlockInput();
        ClipRef& first = clip(level, "temp");
        ClipRef& second = clip(level, "secondclip");
        for (const ClipRef& card : {first, second}) {
            card->gotoAndStop(2);
            card->removeListener(ClipEvent::Click, level.key(listenerName()));
            card->setPointerCursor(false);
        }
        first = ClipRef();
        second = ClipRef();
        // With 6 cards the count returns here at 1 and 2 and goes on to solve at 3.
        if (++matched(level) < b_.cards() / 2) return;
        parts::solve(level, closeup, {partNames(), listenerName(), b_.setFlag, 0, false, std::nullopt, b_.successLabel});
    }

    void pairMissed(Level& level) const {
        level.unlockInput();
        ClipRef& first = clip(level, "temp");
        ClipRef& second = clip(level, "secondclip");
        // Only the first pick was given a glow, so only it needs clearing.
        first->clearGlow();
        first->gotoAndStop(1);
        second->gotoAndStop(1);
        // Has to run while the slots still hold the two cards; after the lines below it would be
        // handed empty references.
        signalMiss(level, {first, second});
        first = ClipRef();
        second = ClipRef();
    }

    // Must stay declared before prefix_: members are initialised in declaration order, and prefix_
    // is built from b_.id after the board has been moved in here.
    MatchingBoard b_;
    std::string prefix_;
};

}  // namespace

WidgetPtr matchingBoardWidget(MatchingBoard board) { return std::make_shared<Board>(std::move(board)); }

// Checks the count and the range of the values only; that the two halves hold the same values is
// left to check. Absent optional keys keep the defaults of MatchingBoard.
WidgetPtr readMatchingBoard(const SheetNode& data) {
    data.keys({"id", "pairs", "pairsField", "setFlag", "successLabel"});
    MatchingBoard b;
    b.id = data.at("id").integer(1, 9999);
    const SheetNode pairs = data.at("pairs");
    b.pairs = pairs.integers(1, kMaxCards);
    if (b.pairs.size() < 2 || b.pairs.size() % 2 != 0 || b.pairs.size() > kMaxCards)
        pairs.fail("a matching board needs an even number of cards, 2 to " + std::to_string(kMaxCards));
    b.pairsField = data.textOr("pairsField", b.pairsField);
    b.setFlag = data.flagOr("setFlag", 0);
    b.successLabel = data.textOr("successLabel", b.successLabel);
    return matchingBoardWidget(std::move(b));
}

}  // namespace latchkey::engine
