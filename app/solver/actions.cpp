// Finds the player's actions on the screen through hit testing, and plays them as the player's taps and drags.
#include "app/solver/actions.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/scenario/error.h"
#include "app/scenario/paths.h"
#include "app/solver/state.h"
#include "engine/art_names.h"
#include "engine/progress/slot_keys.h"
#include "engine/widgets/puzzle_widget.h"

namespace latchkey::app {
namespace {

using platform::ClipEvent;
using platform::ClipRef;

constexpr int kMaxScrollPages = 6;

// The digits of `text` from `from` on, all of them and at least one; "" otherwise.
std::string digitsFrom(std::string_view text, std::size_t from) {
    if (from >= text.size()) return "";
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return "";
    return std::string(text.substr(from));
}

// True for PREFIX followed by digits (and, with a second part, "_" and digits again).
bool numberedName(std::string_view name, std::string_view prefix, bool twoNumbers = false) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = name.substr(prefix.size());
    if (!twoNumbers) return !digitsFrom(rest, 0).empty();
    const std::size_t bar = rest.find('_');
    return bar != std::string_view::npos && !digitsFrom(rest.substr(0, bar), 0).empty() &&
           !digitsFrom(rest, bar + 1).empty();
}

std::string roomNumber(const ClipRef& root) {
    const std::string label = root->currentLabel();
    return label.size() > 1 && label[0] == 'a' ? digitsFrom(label, 1) : std::string();
}

// The scenario path of a clip: @level/... below the level's root, else from the main timeline. Empty
// when the path would lead to another clip of the same name.
std::string pathOf(const Game& game, const ClipRef& clip) {
    const ClipRef root = levelRoot(game);
    const ClipRef top = game.mainTimeline();
    std::string path;
    ClipRef at = clip;
    for (; at && at != top; at = at->parent()) {
        if (at == root) {
            path = "@level" + (path.empty() ? "" : "/" + path);
            break;
        }
        path = at->name() + (path.empty() ? "" : "/" + path);
    }
    if (!at) return {};
    return lookUpPath(game, path).clip == clip ? path : std::string();
}

bool isUnder(ClipRef clip, const ClipRef& ancestor) {
    for (; clip; clip = clip->parent())
        if (clip == ancestor) return true;
    return false;
}

// True when a tap at the centre of the clip's visible part reaches it.
bool tapReaches(const ClipRef& clip) {
    const auto part = visiblePart(clip);
    if (!part) return false;
    return isUnder(clip->stage()->hitTest(part->centre()), clip);
}

bool armed(const ClipRef& clip) {
    return clip->pointerCursor() || clip->hasListeners(ClipEvent::Click) || clip->hasListeners(ClipEvent::PointerDown);
}

class ActionFinder {
public:
    explicit ActionFinder(const Game& game) : game_(game), root_(levelRoot(game)) {}

    std::vector<PlayerAction> find() {
        if (!root_) return {};
        const std::string room = roomNumber(root_);
        if (room.empty()) return {};
        const ClipRef roomClip = root_->child("Clip" + room);
        const ClipRef window = root_->child(engine::artnames::kWindowPanel);
        for (const ClipRef& area : {roomClip, window})
            if (area && visibleChain(area)) offerPuzzleMoves(area);

        for (const char* name : engine::artnames::kViewButtons)
            if (ClipRef button = root_->child(name)) offerTaps(button);
        for (const ClipRef& area : {roomClip, window}) {
            if (!area || !visibleChain(area)) continue;
            offerTaps(area);
            offerDropAreas(area);
        }
        offerPanel();
        std::stable_partition(actions_.begin(), actions_.end(), [](const PlayerAction& a) { return a.pickUp; });
        return std::move(actions_);
    }

private:
    bool puzzlePart(const ClipRef& clip) const { return parts_.count(clip.get()) > 0; }

    // The moves of every puzzle widget armed on a clip in view, as the widget gives them; its parts
    // are then left out of the single taps.
    void offerPuzzleMoves(const ClipRef& clip) {
        if (!clip->visible()) return;
        if (const auto [widget, level] = engine::armedWidget(clip); widget) {
            for (const std::string& name : widget->partNames())
                if (const ClipRef part = clip->child(name)) parts_.insert(part.get());
            const std::string path = pathOf(game_, clip);
            if (!path.empty())
                for (engine::WidgetMove& move : widget->solverMoves(*level, clip)) {
                    if (move.presses.empty() || !tapReaches(clip->child(move.presses.front()))) continue;
                    PlayerAction action{.kind = PlayerAction::Kind::Puzzle, .path = path};
                    action.presses = std::move(move.presses);
                    action.move = std::move(move.what);
                    actions_.push_back(std::move(action));
                }
        }
        for (const auto& child : clip->children())
            if (child && child->children().size() > 0) offerPuzzleMoves(child->ref());
    }

    void offerTaps(const ClipRef& clip) {
        if (!clip->visible()) return;
        if (armed(clip) && !puzzlePart(clip)) {
            const auto part = visiblePart(clip);
            if (part) {
                const ClipRef hit = clip->stage()->hitTest(part->centre());
                if (isUnder(hit, clip) && tapped_.insert(hit.get()).second) {
                    if (const std::string path = pathOf(game_, clip); !path.empty())
                        actions_.push_back({.kind = PlayerAction::Kind::Tap,
                                            .path = path,
                                            .pickUp = numberedName(clip->name(), "obj", true)});
                }
            }
        }
        for (const auto& child : clip->children())
            if (child) offerTaps(child->ref());
    }

    // Drop areas are the hit areas hitMc, hitMc2, ... of what is in view; they are often invisible
    // themselves, so only what holds them must show.
    void offerDropAreas(const ClipRef& clip) {
        for (const auto& child : clip->children()) {
            if (!child) continue;
            const ClipRef ref = child->ref();
            if (ref->name().rfind(engine::artnames::kHitArea, 0) == 0) {
                if (const std::string path = pathOf(game_, ref); !path.empty()) dropAreas_.push_back(path);
                continue;
            }
            if (ref->visible()) offerDropAreas(ref);
        }
    }

    void offerPanel() {
        const platform::FieldTable* fields = game_.levelFields();
        const auto panel = fields ? fields->read(engine::slotkeys::kPanel) : std::nullopt;
        if (!panel || !panel->is_array()) return;
        std::set<int> items;
        for (const auto& entry : *panel)
            if (entry.is_number_integer()) items.insert(entry.get<int>());
        for (const int item : items) {
            actions_.push_back(
                {.kind = PlayerAction::Kind::PanelPress, .path = "@panel/md" + std::to_string(item), .item = item});
            for (const std::string& area : dropAreas_)
                actions_.push_back({.kind = PlayerAction::Kind::Drag, .path = area, .item = item});
        }
    }

    const Game& game_;
    ClipRef root_;
    std::set<const platform::Clip*> parts_;
    std::set<const platform::Clip*> tapped_;
    std::vector<std::string> dropAreas_;
    std::vector<PlayerAction> actions_;
};

bool shown(GameDriver& driver, const std::string& path) {
    const ClipRef clip = lookUpPath(driver.session().game(), path).clip;
    return clip && visiblePart(clip).has_value();
}

// Scrolls the panel a page at a time until the item's icon shows; the pages scrolled, or absent.
std::optional<int> scrollToItem(GameDriver& driver, int item, bool& rested) {
    const std::string icon = "@panel/md" + std::to_string(item);
    for (int pages = 0; pages <= kMaxScrollPages; ++pages) {
        if (shown(driver, icon)) return pages;
        if (!shown(driver, "@level/PAN_MC/Up_Arr")) return std::nullopt;
        driver.give(Tap{ClipPath{"@level/PAN_MC/Up_Arr"}});
        rested = driver.settle() && rested;
    }
    return std::nullopt;
}

// Taps the widget's parts in turn, each once the game takes input again (a slide, a highlight or a
// judged pair locks it for a moment), then lets the game come to rest.
ActionOutcome playPuzzleMove(GameDriver& driver, const PlayerAction& action) {
    for (const std::string& part : action.presses) {
        const std::string path = action.path + "/" + part;
        if (!driver.waitForInput()) return ActionOutcome::NoRest;
        const ClipRef clip = lookUpPath(driver.session().game(), path).clip;
        if (!clip || !tapReaches(clip)) return ActionOutcome::Refused;
        driver.give(Tap{ClipPath{path}});
    }
    return driver.settle() ? ActionOutcome::Done : ActionOutcome::NoRest;
}

ActionOutcome panelAction(GameDriver& driver, const PlayerAction& action) {
    bool rested = true;
    const auto pages = scrollToItem(driver, action.item, rested);
    if (!pages) return ActionOutcome::Refused;
    if (action.kind == PlayerAction::Kind::Drag)
        driver.give(PanelDrag{action.item, action.path});
    else
        driver.give(Tap{ClipPath{"@panel/md" + std::to_string(action.item)}});
    rested = driver.settle() && rested;
    // Back to the panel's first page, where every state at rest keeps it.
    for (int page = 0; page < *pages; ++page) {
        driver.give(Tap{ClipPath{"@level/PAN_MC/Down_Arr"}});
        rested = driver.settle() && rested;
    }
    return rested ? ActionOutcome::Done : ActionOutcome::NoRest;
}

}  // namespace

std::string PlayerAction::what() const {
    switch (kind) {
        case Kind::Tap: return "tap " + path;
        case Kind::PanelPress: return "press item " + std::to_string(item);
        case Kind::Drag: return "drag item " + std::to_string(item) + " onto " + path;
        case Kind::Puzzle: return "puzzle " + path + ": " + move;
    }
    return {};
}

std::vector<PlayerAction> playerActions(const Game& game) { return ActionFinder(game).find(); }

PlayState readStateWithActions(const Game& game) {
    PlayState state = readPlayState(game);
    if (!state.inPlay) return state;
    // The offers in whole, one line each: two lists that differ never make one state.
    state.key += "|offers";
    for (const PlayerAction& action : playerActions(game)) state.key += "\n" + action.what();
    return state;
}

ActionOutcome perform(GameDriver& driver, const PlayerAction& action) {
    try {
        switch (action.kind) {
            case PlayerAction::Kind::Tap:
                driver.give(Tap{ClipPath{action.path}});
                return driver.settle() ? ActionOutcome::Done : ActionOutcome::NoRest;
            case PlayerAction::Kind::Puzzle: return playPuzzleMove(driver, action);
            case PlayerAction::Kind::PanelPress:
            case PlayerAction::Kind::Drag: return panelAction(driver, action);
        }
    } catch (const ScriptError&) {
        return ActionOutcome::Refused;
    }
    return ActionOutcome::Refused;
}

}  // namespace latchkey::app
