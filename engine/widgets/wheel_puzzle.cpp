// The number-wheel widget: wheels c<i> (or buttons c<i> turning displays d<i>) that step one position
// per press, position P + 1 wrapping to 1. After every press the wheels are compared with the
// targets; once all match and the gate holds, the puzzle is solved and the close-up plays on. A code
// that opens nothing says so: once every wheel has been turned, a pause after a turn that did not
// solve the puzzle shakes the wheels (miss_feedback.h).
#include "engine/widgets/wheel_puzzle.h"

#include <memory>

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

constexpr int kMaxPositions = 100;
constexpr int kMaxWheels = 20;
// How long the wheels rest before a code that opens nothing is shown to be wrong.
constexpr platform::TimeMs kWrongCodePauseMs = 1200;

// One opening of the panel: which wheels the player has turned, how many turns, whether it is solved.
struct Attempt {
    std::vector<bool> turned;
    int turns = 0;
    bool solved = false;
};

class NumberWheels : public PuzzleWidget {
public:
    explicit NumberWheels(WheelPuzzle puzzle) : p_(std::move(puzzle)) {}

    std::string kind() const override { return "wheels"; }

    void check(const LevelTables& t, const std::string& where, std::vector<std::string>& faults) const override {
        if (p_.target.empty()) faults.push_back(where + ": a wheel puzzle without targets");
        for (int v : p_.target)
            checkWithin(faults, where, "wheel target", v, 1, p_.positions);
        for (int gate : p_.gateFlags)
            checkWithin(faults, where, "gate flag", gate, 1, t.flagCount);
        checkWithin(faults, where, "flag", p_.setFlag, 0, t.flagCount);
        checkWithin(faults, where, "item", p_.item, 0, t.itemCount);
    }

    void arm(Level& level, const ClipRef& closeup) const override {
        const int wheels = static_cast<int>(p_.target.size());
        auto attempt = std::make_shared<Attempt>();
        attempt->turned.assign(p_.target.size(), false);
        for (int i = 1; i <= wheels; ++i) {
            ClipRef wheel = closeup->child("c" + std::to_string(i));
            valuesOf(wheel).num = i;
            // The puzzle starts from scratch every time the panel is opened.
            wheel->gotoAndStop(1);
            display(closeup, i)->gotoAndStop(1);
            wheel->setPointerCursor(true);
            wheel->addListener(ClipEvent::Click, level.key(listenerName()),
                               level.clipHandler([closeup, attempt, self = this](Level& l, const ClipRef& pressed) {
                                   self->turn(l, closeup, pressed, *attempt);
                                   if (!attempt->solved) self->awaitPause(l, closeup, attempt);
                               }));
        }
    }

    void addFields(Level&, platform::FieldTable& fields) const override {
        fields.add("Z" + std::to_string(p_.id) + "_FIN_ARR", [target = p_.target] {
            platform::FieldValue out = platform::FieldValue::array({""});
            for (int v : target) out.push_back(v);
            return out;
        });
    }

    void lintArt(WidgetArt& art, const std::string& who) const override {
        const std::string puzzle =
            who + ", wheel puzzle " + std::to_string(p_.id) + " of " + std::to_string(p_.positions) + " positions";
        for (int i = 1; i <= static_cast<int>(p_.target.size()); ++i) {
            const std::string n = std::to_string(i);
            const bool found =
                art.child("c" + n, p_.separateDisplays ? WidgetArt::Need::Any : WidgetArt::Need::Clip, puzzle);
            const std::string shown = p_.separateDisplays ? "d" + n : "c" + n;
            const bool shownFound = p_.separateDisplays ? art.child(shown, WidgetArt::Need::Clip, puzzle) : found;
            if (shownFound && p_.positionsFromFrames)
                art.framesAtLeast(shown, p_.target[static_cast<std::size_t>(i - 1)], puzzle + ", whose target is one of its frames");
            else if (shownFound)
                art.framesAtLeast(shown, p_.positions + 1, puzzle + ", which wraps from frame P + 1");
        }
        art.label(p_.successLabel, puzzle + ", which plays it when solved");
    }

    // The answer: each wheel turned from where it stands to its target. Wheels already all on target
    // (the gate came after them) take one whole turn of the first wheel, the press that checks them.
    std::vector<WidgetMove> solverMoves(Level& level, const ClipRef& closeup) const override {
        if (!closeup->child("c1")->pointerCursor()) return {};
        for (int gate : p_.gateFlags)
            if (!level.flags.isSet(gate)) return {};
        WidgetMove answer{"the answer", {}};
        for (int i = 1; i <= static_cast<int>(p_.target.size()); ++i) {
            const int at = display(closeup, i)->currentFrame();
            const int turns = ((p_.target[static_cast<std::size_t>(i - 1)] - at) % p_.positions + p_.positions) % p_.positions;
            answer.presses.insert(answer.presses.end(), static_cast<std::size_t>(turns), "c" + std::to_string(i));
        }
        if (answer.presses.empty()) answer.presses.assign(static_cast<std::size_t>(p_.positions), "c1");
        return {answer};
    }

    bool progressRefs(WidgetRefs& refs) const override {
        refs.flagsRead = p_.gateFlags;
        if (p_.setFlag > 0) refs.flagsSet.push_back(p_.setFlag);
        if (p_.item != 0) refs.itemsUsed.push_back(p_.item);
        return true;
    }

    std::vector<std::string> partNames() const override {
        return widget_parts::numberedNames("c", static_cast<int>(p_.target.size()));
    }

private:
    std::string listenerName() const { return "turnWheel" + std::to_string(p_.id); }
    ClipRef display(const ClipRef& closeup, int i) const {
        return closeup->child((p_.separateDisplays ? "d" : "c") + std::to_string(i));
    }

    // After a turn: when the wheels rest, every one has been turned and the puzzle is not solved,
    // the code shown opens nothing.
    void awaitPause(Level& level, const ClipRef& closeup, const std::shared_ptr<Attempt>& attempt) const {
        const int turnsSoFar = attempt->turns;
        level.delay(kWrongCodePauseMs, closeup, [closeup, attempt, turnsSoFar, self = this](Level& l) {
            if (attempt->solved || attempt->turns != turnsSoFar) return;
            for (bool turned : attempt->turned)
                if (!turned) return;
            std::vector<ClipRef> wheels;
            for (int i = 1; i <= static_cast<int>(self->p_.target.size()); ++i) wheels.push_back(self->display(closeup, i));
            signalMiss(l, wheels);
        });
    }

    // One press on a wheel.
    void turn(Level& level, const ClipRef& closeup, const ClipRef& wheel, Attempt& attempt) const {
        const int n = valuesOf(wheel).num;
        if (n >= 1 && static_cast<std::size_t>(n) <= attempt.turned.size()) attempt.turned[static_cast<std::size_t>(n - 1)] = true;
        ++attempt.turns;
        ClipRef shown = display(closeup, n);
        if (p_.positionsFromFrames) {
            // The wheel's own frames are its positions: from the last one back to the first.
            if (shown->currentFrame() >= shown->totalFrames()) {
                shown->gotoAndStop(1);
            } else {
                shown->gotoAndStop(shown->currentFrame() + 1);
            }
        } else {
            shown->nextFrame();
            if (shown->currentFrame() >= p_.positions + 1) shown->gotoAndStop(1);
        }
        const int wheels = static_cast<int>(p_.target.size());
        for (int i = 1; i <= wheels; ++i)
            if (display(closeup, i)->currentFrame() != p_.target[static_cast<std::size_t>(i - 1)]) return;
        for (int gate : p_.gateFlags)
            if (!level.flags.isSet(gate)) return;
        attempt.solved = true;
        widget_parts::solve(level, closeup,
                            {p_.keepArmed ? std::vector<std::string>{} : partNames(), listenerName(), p_.setFlag,
                             p_.item, true, p_.successDelayMs, p_.successLabel});
    }

    WheelPuzzle p_;
};

}  // namespace

WidgetPtr wheelWidget(WheelPuzzle puzzle) { return std::make_shared<NumberWheels>(std::move(puzzle)); }

WidgetPtr readWheelPuzzle(const SheetNode& data) {
    data.keys({"id", "positions", "target", "separateDisplays", "gate", "item", "setFlag", "successLabel",
               "positionsFromFrames", "successDelay", "keepArmed"});
    WheelPuzzle p;
    p.id = data.at("id").integer(1, 9999);
    p.positions = data.integerOr("positions", p.positions, 1, kMaxPositions);
    const SheetNode target = data.at("target");
    p.target = target.integers(1, p.positions);
    if (p.target.empty() || p.target.size() > kMaxWheels)
        target.fail("a wheel puzzle needs 1 to " + std::to_string(kMaxWheels) + " targets");
    p.separateDisplays = data.booleanOr("separateDisplays", false);
    // One clue flag, or a list of them when the answer needs several clues seen.
    if (const auto gate = data.find("gate")) p.gateFlags = gate->isList() ? gate->flags() : std::vector<int>{gate->flag()};
    p.item = data.itemOr("item", 0);
    p.setFlag = data.flagOr("setFlag", 0);
    p.successLabel = data.textOr("successLabel", p.successLabel);
    p.positionsFromFrames = data.booleanOr("positionsFromFrames", false);
    p.successDelayMs = data.integerOr("successDelay", p.successDelayMs, 0, 60000);
    p.keepArmed = data.booleanOr("keepArmed", false);
    return wheelWidget(std::move(p));
}

}  // namespace latchkey::engine
