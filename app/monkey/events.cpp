// Chooses and gives the monkey's events. Taps and strokes are given at whole stage points (their lines
// `tap X Y`, `down`/`move`/`up`), which replay the same whatever the screen shows; the player's
// actions the solver knows (drags onto drop areas, a puzzle's answer) are given as the solver gives them.
#include "app/monkey/events.h"

#include <initializer_list>

#include "app/scenario/paths.h"
#include "app/solver/actions.h"
#include "app/solver/state.h"
#include "platform/device.h"

namespace latchkey::app {
namespace {

using platform::ClipEvent;
using platform::ClipRef;
using platform::Point;

constexpr int kStageWidth = 800;
constexpr int kStageHeight = 480;
// Clips looked at per event: enough for every screen of the game, a bound for art that has more.
constexpr std::size_t kMaxClipsSeen = 20000;

bool reaches(const platform::Stage& stage, const ClipRef& clip, Point p) {
    for (ClipRef hit = stage.hitTest(p); hit; hit = hit->parent())
        if (hit == clip) return true;
    return false;
}

// Where a tap reaches each clip on screen: the centres of the armed ones (a pointer cursor, a click
// or press listener) and of the others, each only where a hit test at that centre lands on it.
struct TapTargets {
    std::vector<Point> armed;
    std::vector<Point> unarmed;
};

void collectTargets(const platform::Stage& stage, const ClipRef& clip, TapTargets& targets, std::size_t& seen) {
    if (!clip || !clip->visible() || ++seen > kMaxClipsSeen) return;
    if (const auto part = visiblePart(clip); part && reaches(stage, clip, part->centre())) {
        const bool armed = clip->pointerCursor() || clip->hasListeners(ClipEvent::Click) ||
                           clip->hasListeners(ClipEvent::PointerDown);
        (armed ? targets.armed : targets.unarmed).push_back(part->centre());
    }
    for (const auto& child : clip->children())
        if (child) collectTargets(stage, child->ref(), targets, seen);
}

// The event of what the driver was given since its record held `before` lines: those lines.
MonkeyEvent recorded(const GameDriver& driver, std::size_t before, std::string kind) {
    const auto& record = driver.record();
    return {std::move(kind), std::vector<std::string>(record.begin() + static_cast<std::ptrdiff_t>(before), record.end())};
}

// The action as the solver plays it, letting the game come to rest after each step.
MonkeyEvent performed(GameDriver& driver, const PlayerAction& action) {
    const std::size_t before = driver.record().size();
    perform(driver, action);
    return recorded(driver, before, "player action");
}

}  // namespace

std::uint64_t MonkeyRandom::next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

MonkeyEvent RandomPlayer::wait() {
    const int kind = random_.between(0, 99);
    if (kind < 30) return {"tick", {"tick " + std::to_string(random_.between(1, 3))}};
    if (kind < 85) return {"wait", {"wait " + std::to_string(random_.between(100, 2000))}};
    if (kind < 97) return {"wait", {"wait " + std::to_string(random_.between(2000, 10000))}};
    return {"wait minutes", {"wait " + std::to_string(random_.between(60000, 180000))}};
}

const PlayerAction& RandomPlayer::leastTried(const Game& game, const std::vector<const PlayerAction*>& actions) {
    const std::string screen = readPlayState(game).screen + "|";
    int fewest = -1;
    std::vector<const PlayerAction*> least;
    for (const PlayerAction* action : actions) {
        const int count = tried_[screen + action->what()];
        if (fewest < 0 || count < fewest) {
            fewest = count;
            least.clear();
        }
        if (count == fewest) least.push_back(action);
    }
    const PlayerAction& chosen = *least[random_.below(least.size())];
    ++tried_[screen + chosen.what()];
    return chosen;
}

MonkeyEvent RandomPlayer::play(GameDriver& driver) {
    Session& session = driver.session();
    const Game& game = session.game();
    const std::size_t before = driver.record().size();
    auto give = [&](std::string kind, std::initializer_list<PlayerInput> inputs) {
        for (const PlayerInput& input : inputs) driver.give(input);
        return recorded(driver, before, std::move(kind));
    };
    auto tap = [](Point p) { return Tap{wholePoint(p)}; };
    auto randomPoint = [&] { return Point{double(random_.below(kStageWidth)), double(random_.below(kStageHeight))}; };

    // What is on screen leads: an ad is mostly closed, focus and the network mostly come back.
    if (session.ads().onScreen() != platform::AdOnScreen::None && random_.chance(50)) return give("ad closed", {AdClose{}});
    if (!session.app().active() && random_.chance(60)) return give("focus gained", {FocusChange{true}});
    bool networkUp = false;
    for (const auto& info : session.host().network.interfaces()) networkUp = networkUp || info.active;
    // The no-connection dialog's one button closes the app: a player mostly gets the network back first.
    const ClipRef root = levelRoot(game);
    const ClipRef popUp = root ? root->child("popUp") : ClipRef();
    if (!networkUp && random_.chance(popUp && popUp->visible() ? 90 : 40))
        return give("network up", {NetworkChange{true}});
    // A player who pressed back by mistake mostly stays: the app's end ends the run of the game.
    if (const ClipRef dialog = game.mainTimeline()->child("ext_level"); dialog && dialog->y() == 0 && random_.chance(80)) {
        const ClipRef stay = dialog->child("exNo");
        if (const auto part = stay ? visiblePart(stay) : std::nullopt) return give("stay", {tap(part->centre())});
    }

    // Played from a level, the monkey mostly goes back to it from the level select.
    if (level_) {
        const ClipRef button = lookUpPath(game, "L" + std::to_string(*level_)).clip;
        const auto part = button ? visiblePart(button) : std::nullopt;
        if (part && reaches(session.stage(), button, part->centre()) && random_.chance(80))
            return give("back to the level", {tap(part->centre())});
    }

    // What is on screen is looked for only when the event chosen needs it: the search is most of an
    // event's cost.
    std::optional<TapTargets> targetsFound;
    auto targets = [&]() -> const TapTargets& {
        if (!targetsFound) {
            std::size_t seen = 0;
            collectTargets(session.stage(), game.mainTimeline(), targetsFound.emplace(), seen);
        }
        return *targetsFound;
    };
    std::optional<std::vector<PlayerAction>> actionsFound;
    auto actions = [&]() -> const std::vector<PlayerAction>& {
        if (!actionsFound) actionsFound = playerActions(game);
        return *actionsFound;
    };

    const int roll = random_.between(0, 99);
    if (roll < 40) {
        // A player's tap: in a room mostly what the solver offers there (pick-ups first), else any
        // armed clip on screen (menus, dialogs, the start and result pages).
        std::vector<Point> points;
        std::vector<const PlayerAction*> taps;
        for (const PlayerAction& action : actions()) {
            if (action.kind != PlayerAction::Kind::Tap) continue;
            taps.push_back(&action);
            const ClipRef clip = lookUpPath(game, action.path).clip;
            if (const auto part = clip ? visiblePart(clip) : std::nullopt) {
                points.push_back(part->centre());
                if (action.pickUp) points.push_back(part->centre());
            }
        }
        // Half the time as a player who tries what they have tried least on this screen, and waits
        // for what the tap starts to end before the next.
        if (!taps.empty() && random_.chance(50)) return performed(driver, leastTried(game, taps));
        if (points.empty() || random_.chance(25)) points = targets().armed;
        if (!points.empty()) return give("tap armed", {tap(points[random_.below(points.size())])});
        return give("tap", {tap(randomPoint())});
    }
    if (roll < 51) {
        // An item dragged where the solver would drop it, or a puzzle answered: as the solver plays them.
        std::vector<const PlayerAction*> tries;
        for (const PlayerAction& action : actions())
            if (action.kind != PlayerAction::Kind::Tap) tries.push_back(&action);
        if (!tries.empty()) {
            return performed(driver, leastTried(game, tries));
        }
        return wait();
    }
    if (roll < 58) return give("tap stage", {tap(randomPoint())});
    if (roll < 62 && !targets().unarmed.empty())
        return give("tap unarmed", {tap(targets().unarmed[random_.below(targets().unarmed.size())])});
    if (roll < 71) {
        // A stroke, or a drag from a panel icon in view to anywhere: press, a few moves a tick apart, release.
        Point from = randomPoint();
        std::string kind = "stroke";
        if (roll >= 66) {
            for (const PlayerAction& action : actions()) {
                if (action.kind != PlayerAction::Kind::PanelPress || !random_.chance(50)) continue;
                const ClipRef icon = lookUpPath(game, action.path).clip;
                if (const auto part = icon ? visiblePart(icon) : std::nullopt) {
                    from = part->centre();
                    kind = "drag from the panel";
                    break;
                }
            }
        }
        const Point to = !targets().armed.empty() && random_.chance(50) ? targets().armed[random_.below(targets().armed.size())]
                                                                     : randomPoint();
        const int steps = random_.between(1, 6);
        driver.give(PointerPress{wholePoint(from)});
        for (int s = 1; s <= steps; ++s) {
            const double f = double(s) / steps;
            driver.tick();
            driver.give(PointerMove{wholePoint({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f})});
        }
        driver.give(PointerRelease{wholePoint(to)});
        return recorded(driver, before, kind);
    }
    if (roll < 74) {
        static constexpr platform::Key keys[] = {platform::Key::Back, platform::Key::Back, platform::Key::Menu,
                                                 platform::Key::Search, platform::Key::Other};
        return give("key", {KeyPress{keys[random_.below(5)]}});
    }
    if (roll < 76) return give("focus", {FocusChange{!session.app().active()}});
    if (roll < 78) return give("network", {NetworkChange{!networkUp}});
    if (roll < 80) {
        using platform::AdChannel;
        static constexpr AdChannel channels[] = {AdChannel::Interstitial, AdChannel::Banner, AdChannel::Video};
        // The fill is drawn before the channel, as the seeds' recorded runs have them.
        const bool fill = random_.chance(70);
        return give("ads", {AdFill{channels[random_.below(3)], fill}});
    }
    return wait();
}

}  // namespace latchkey::app
