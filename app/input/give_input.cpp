// Each kind of input given to the part of the session that takes it.
#include "app/input/give_input.h"

#include <string>

#include "app/scenario/error.h"
#include "app/scenario/paths.h"

namespace latchkey::app {
namespace {

// Turns each kind of player input into calls on the session, and window events into such inputs.
// giveInput builds a short-lived visitor that holds the session and the optional simulated
// network, and the variant's type picks the overload. Most overloads make a call or two and return
// at once, but a panel drag also moves the session's clock on, so ticks run before it returns.
class InputGiver {
public:
    InputGiver(Session& session, platform::SimulatedNetwork* network) : session_(session), network_(network) {}

    void operator()(const PointerPress& press) { session_.screen().pointerDown(press.at); }
    void operator()(const PointerMove& move) { session_.screen().pointerMove(move.at); }
    void operator()(const PointerRelease& release) { session_.screen().pointerUp(release.at); }

    void operator()(const Tap& tap) {
        const auto* point = std::get_if<platform::Point>(&tap.at);
        // A tap that holds no point must hold a clip path. The last argument names the command for
        // the error message.
        const platform::Point at =
            point ? *point : visibleCentre(session_.game(), std::get<ClipPath>(tap.at).path, "tap");
        session_.screen().pointerDown(at);
        session_.screen().pointerUp(at);
    }

    // Down on panel icon md<item>, the moves to the drop point one frame tick apart, the rest, up.
    void operator()(const PanelDrag& drag) {
        const platform::Point from = visibleCentre(session_.game(), "@panel/md" + std::to_string(drag.item), "drag");
        // Both ends are found before the press, so a drag that cannot be done throws without
        // leaving the pointer down.
        const platform::Point to = dropPoint(session_.game(), drag.onto, "drag");
        platform::Screen& screen = session_.screen();
        platform::EventLoop& loop = session_.loop();
        screen.pointerDown(from);
        for (int step = 1; step <= kDragMoveTicks; ++step) {
            // Runs from 1/8 to exactly 1: a drag from x = 100 to x = 180 visits 110, 120 and so on
            // up to 180, the drop point itself.
            const double t = static_cast<double>(step) / kDragMoveTicks;
            screen.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            loop.advanceTicks(1);
        }
        // The pointer rests at the drop point while listeners run; with the moves, the whole drag
        // takes 12 ticks.
        loop.advanceTicks(kDragRestTicks);
        screen.pointerUp(to);
    }

    void operator()(const KeyPress& key) { session_.app().pressKey(key.key); }

    void operator()(const FocusChange& focus) {
        if (focus.gained)
            session_.app().activate();
        else
            session_.app().deactivate();
    }

    void operator()(const NetworkChange& change) {
        // Null stands for the machine's real network, so the input is refused rather than ignored.
        if (!network_) throw ScriptError("network: the machine's own network cannot be switched");
        network_->setAllActive(change.up);
    }

    void operator()(const AdClose&) {
        if (!session_.ads().closeAd()) throw ScriptError("ads close: no ad is on screen");
    }

    void operator()(const AdFill& fill) { session_.ads().setFill(fill.channel, fill.fill); }

private:
    Session& session_;
    platform::SimulatedNetwork* network_;
};

}  // namespace

void giveInput(Session& session, platform::SimulatedNetwork* network, const PlayerInput& input) {
    // A new alternative in PlayerInput needs an overload above, or this does not compile.
    std::visit(InputGiver(session, network), input);
}

std::optional<PlayerInput> windowInput(const platform::WindowEvent& event) {
    using Kind = platform::WindowEvent::Kind;
    switch (event.kind) {
        case Kind::Closed: return std::nullopt;
        case Kind::FocusLost: return FocusChange{false};
        case Kind::FocusGained: return FocusChange{true};
        case Kind::PointerDown: return PointerPress{event.at};
        case Kind::PointerUp: return PointerRelease{event.at};
        case Kind::PointerMove: return PointerMove{event.at};
        case Kind::KeyPressed: return KeyPress{event.key};
    }
    // Reached only by a kind outside the enumerators; the caller sees the same empty result as for
    // a closed window.
    return std::nullopt;
}

}  // namespace latchkey::app
