// The order widget: buttons c<i> pressed in the order of the level's sequence. Each press is
// highlighted for a moment under the input lock; after L presses the puzzle is solved when every
// press matched (and the gate held), else the buttons shake as a miss and it starts over (unless the
// instance keeps its count).
#include "engine/widgets/order_puzzle.h"

#include "engine/level.h"
#include "engine/tables/level_tables.h"
#include "engine/miss_feedback.h"
#include "engine/sheet/script_variants.h"
#include "engine/sheet/node.h"
#include "engine/widgets/widget_parts.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {

// These limits apply to puzzles read from a sheet; check does not test them.
constexpr int kMaxButtons = 50;
constexpr int kMaxSequence = 100;

// Puzzle 3 gets "Z3_CLICK_COUNT" and "Z3_ORDER_COUNT". addFields spells the same names itself, so
// a change here must be made there too.
std::string counterName(int id, const char* what) { return "Z" + std::to_string(id) + what; }

// Judges by two counters kept on the level under the puzzle's id: presses made and presses that
// matched their position. The object itself does not change after construction, so puzzles sharing
// a level need different ids.
class OrderButtons : public PuzzleWidget {
public:
    explicit OrderButtons(OrderPuzzle puzzle) : p_(std::move(puzzle)) {}

    std::string kind() const override { return "order"; }

    // Flags and item may be 0, which means none, while a button number in the sequence must be at
    // least 1.
    void check(const LevelTables& t, const std::string& where, std::vector<std::string>& faults) const override {
        if (p_.sequence.empty() || p_.buttons < 1) faults.push_back(where + ": an order puzzle without sequence or buttons");
        for (int b : p_.sequence)
            checkWithin(faults, where, "order button", b, 1, p_.buttons);
        checkWithin(faults, where, "gate flag", p_.gateFlag, 0, t.flagCount);
        checkWithin(faults, where, "flag", p_.setFlag, 0, t.flagCount);
        checkWithin(faults, where, "item", p_.item, 0, t.itemCount);
    }

    void arm(Level& level, const ClipRef& closeup) const override {
        // Zeroing both counters here is also the only way back for a puzzle that keeps its count
        // after a wrong sequence.
        orderClicks(level, p_.id) = 0;
        orderMatches(level, p_.id) = 0;
        for (int b = 1; b <= p_.buttons; ++b) {
            ClipRef button = closeup->child("c" + std::to_string(b));
            valuesOf(button).num = b;
            // Matters together with onlyFromFrameOne: a button left on another frame would ignore
            // its presses.
            if (p_.buttonsToFrameOne) button->gotoAndStop(1);
            button->setPointerCursor(true);
            button->addListener(ClipEvent::Click, level.key(listenerName()),
                                level.clipHandler([closeup, self = this](Level& l, const ClipRef& pressed) {
                                    self->press(l, closeup, pressed);
                                }));
        }
    }

    void addFields(Level& level, platform::FieldTable& fields) const override {
        const std::string z = "Z" + std::to_string(p_.id);
        fields.add(z + "_ORDER_ARR", [sequence = p_.sequence] {
            // The leading filler element shifts the sequence so that the first press is at index
            // 1: {4, 2} is published with 4 at index 1 and 2 at index 2.
            platform::FieldValue out = platform::FieldValue::array({""});
            for (int v : sequence) out.push_back(v);
            return out;
        });
        // The sequence above is copied into its reader, but the counters are looked up at each
        // read and so show the current values.
        fields.add(z + "_CLICK_COUNT", [&level, id = p_.id] { return platform::FieldValue(orderClicks(level, id)); });
        fields.add(z + "_ORDER_COUNT", [&level, id = p_.id] { return platform::FieldValue(orderMatches(level, id)); });
    }

    void lintArt(WidgetArt& art, const std::string& who) const override {
        const std::string puzzle = who + ", order puzzle " + std::to_string(p_.id);
        const bool frameTwo = p_.highlight == OrderPuzzle::Highlight::FrameTwo;
        for (int b = 1; b <= p_.buttons; ++b) {
            const std::string name = "c" + std::to_string(b);
            // A glow can go on any kind of child, but the frame-two highlight needs a clip with a
            // second frame.
            const bool found = art.child(name, frameTwo ? WidgetArt::Need::Clip : WidgetArt::Need::Any, puzzle);
            if (frameTwo && found) art.framesAtLeast(name, 2, puzzle + ", which highlights a press on frame 2");
        }
        art.label(p_.nextLabel, puzzle + ", which plays it when solved");
    }

    // The answer: the sequence, after presses that end a sequence begun. A wrong sequence sets no flag
    // and the count starts afresh (or, kept, until the puzzle is armed again): no move of its own.
    std::vector<WidgetMove> solverMoves(Level& level, const ClipRef& closeup) const override {
        // arm gives all buttons the cursor together, so c1 speaks for the whole set.
        if (!closeup->child("c1")->pointerCursor()) return {};
        // While the gate flag is down no press can match, so no run of presses would solve the
        // puzzle.
        if (p_.gateFlag != 0 && !level.flags.isSet(p_.gateFlag)) return {};
        const int begun = orderClicks(level, p_.id);
        // A kept count cannot be run out and started afresh by pressing, so a sequence already
        // begun gets no answer.
        if (begun > 0 && !p_.resetAfterSequence) return {};
        WidgetMove answer{"the answer", {}};
        const int length = static_cast<int>(p_.sequence.size());
        // Uses up the rest of the begun sequence so that the counters reset: with 4 presses to a
        // sequence and 1 made, three presses of c1 come before the real answer.
        if (begun > 0) answer.presses.assign(static_cast<std::size_t>(length - begun), "c1");
        for (int b : p_.sequence) answer.presses.push_back("c" + std::to_string(b));
        return {answer};
    }

    bool progressRefs(WidgetRefs& refs) const override {
        if (p_.gateFlag > 0) refs.flagsRead.push_back(p_.gateFlag);
        if (p_.setFlag > 0) refs.flagsSet.push_back(p_.setFlag);
        if (p_.item != 0) refs.itemsUsed.push_back(p_.item);
        return true;
    }

    std::vector<std::string> partNames() const override { return widget_parts::numberedNames("c", p_.buttons); }

private:
    std::string listenerName() const { return "pressOrderButton" + std::to_string(p_.id); }

    // Counts and judges the press at once; only the end of the highlight, the unlocking and the
    // miss signal are delayed.
    void press(Level& level, const ClipRef& closeup, const ClipRef& button) const {
        // An ignored press is not counted and does not take the input lock.
        if (p_.onlyFromFrameOne && button->currentFrame() != 1) return;
        const int b = valuesOf(button).num;
        if (p_.highlight != OrderPuzzle::Highlight::FrameTwo) {
            button->setGlow(p_.highlight == OrderPuzzle::Highlight::Glow ? level.tables().glow : level.tables().glow2);
        } else {
            button->gotoAndStop(2);
        }
        level.lockInput();
        // Undoes either kind of highlight, so it need not know which was used, and releases the
        // lock taken just above. It is scheduled before the judging so that the early return on
        // success cannot skip it.
        level.delay(script::kOrderFeedbackMs, button, [button](Level& l) {
            button->clearGlow();
            button->gotoAndStop(1);
            l.unlockInput();
        });
        // References into the level, so the resets further down write straight to the stored
        // counters.
        int& clicks = orderClicks(level, p_.id);
        int& matches = orderMatches(level, p_.id);
        const int length = static_cast<int>(p_.sequence.size());
        clicks += 1;
        const bool gateOpen = p_.gateFlag == 0 || level.flags.isSet(p_.gateFlag);
        // Each press is compared with its own position: for {2, 5, 2}, pressing 2, 2, 5 matches
        // only the first. The test on length must come first, because a kept count can run past
        // the end of the sequence. The gate is read at every press, so one press made while it is
        // down already rules out a solution this round.
        if (clicks <= length && p_.sequence[static_cast<std::size_t>(clicks - 1)] == b && gateOpen) matches += 1;
        // matches grows by at most one per press, so reaching length means that no press was
        // wrong.
        if (clicks == length && matches == length) {
            widget_parts::solve(level, closeup,
                                {partNames(), listenerName(), p_.setFlag, p_.item, true, script::kPuzzleSuccessMs,
                                 p_.nextLabel});
            return;
        }
        // A whole sequence pressed that opens nothing: once the press's own highlight is over, the
        // buttons shake (the keypad, the piano and the locks answer a wrong code as the wheels do).
        if (clicks == length) {
            // Reached only when the count is exactly the length, so with a kept count the further
            // presses do not shake the buttons again.
            std::vector<ClipRef> buttons;
            for (int i = 1; i <= p_.buttons; ++i) buttons.push_back(closeup->child("c" + std::to_string(i)));
            level.delay(script::kOrderFeedbackMs, closeup,
                        [buttons = std::move(buttons)](Level& l) { signalMiss(l, buttons); });
        }
        // Without the reset the count keeps growing past the length, and the puzzle cannot be
        // solved until it is armed again.
        if (p_.resetAfterSequence && clicks >= length) {
            clicks = 0;
            matches = 0;
            // The pressed button's highlight ends with its feedback; the others go back at once.
            for (int i = 1; i <= p_.buttons; ++i)
                if (i != b) closeup->child("c" + std::to_string(i))->gotoAndStop(1);
        }
    }

    OrderPuzzle p_;
};

}  // namespace

// Both return references, so a caller can change the counters as well as read them.
int& orderClicks(Level& level, int id) { return widget_parts::counterField(level, counterName(id, "_CLICK_COUNT")); }
int& orderMatches(Level& level, int id) { return widget_parts::counterField(level, counterName(id, "_ORDER_COUNT")); }

WidgetPtr orderWidget(OrderPuzzle puzzle) { return std::make_shared<OrderButtons>(std::move(puzzle)); }

// Absent optional keys get the same values as the defaults in OrderPuzzle, so a change to one of
// those defaults has to be made in both places.
WidgetPtr readOrderPuzzle(const SheetNode& data) {
    data.keys({"id", "buttons", "sequence", "gate", "onlyFromFrameOne", "highlight", "resetAfterSequence",
               "buttonsToFrameOne", "setFlag", "item", "nextLabel"});
    OrderPuzzle p;
    p.id = data.at("id").integer(1, 9999);
    p.buttons = data.at("buttons").integer(1, kMaxButtons);
    const SheetNode sequence = data.at("sequence");
    // The button count must be read before this, as it is the upper bound for each entry: with 5
    // buttons, a 6 is out of range.
    p.sequence = sequence.integers(1, p.buttons);
    if (p.sequence.empty() || p.sequence.size() > kMaxSequence)
        sequence.fail("an order puzzle needs 1 to " + std::to_string(kMaxSequence) + " presses");
    p.gateFlag = data.flagOr("gate", 0);
    p.onlyFromFrameOne = data.booleanOr("onlyFromFrameOne", false);
    // Without this key the highlight stays Glow, the default of the struct.
    if (const auto highlight = data.find("highlight")) {
        const std::string how = highlight->text();
        if (how == "glow") {
            p.highlight = OrderPuzzle::Highlight::Glow;
        } else if (how == "glow2") {
            p.highlight = OrderPuzzle::Highlight::Glow2;
        } else if (how == "frameTwo") {
            p.highlight = OrderPuzzle::Highlight::FrameTwo;
        } else {
            highlight->fail("unknown highlight \"" + how + "\" (known: \"glow\", \"glow2\", \"frameTwo\")");
        }
    }
    p.resetAfterSequence = data.booleanOr("resetAfterSequence", true);
    p.buttonsToFrameOne = data.booleanOr("buttonsToFrameOne", false);
    p.setFlag = data.flagOr("setFlag", 0);
    p.item = data.itemOr("item", 0);
    p.nextLabel = data.textOr("nextLabel", p.nextLabel);
    return orderWidget(std::move(p));
}

}  // namespace latchkey::engine
