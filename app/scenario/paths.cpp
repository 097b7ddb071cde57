// Resolves clip paths and works out the visible part of a clip and the points a tap and a drop aim at.
#include "app/scenario/paths.h"

#include <vector>

#include "app/scenario/error.h"
#include "engine/art_names.h"
#include "platform/stage.h"
#include "shell/shell_field_names.h"

namespace latchkey::app {
namespace {

using platform::ClipRef;
using platform::Rect;

// The shorthands count only as the first name of a path; further down they are looked up like any
// other child name.
constexpr std::string_view kLevel = "@level";
constexpr std::string_view kPanel = "@panel";

// Keeps empty pieces so that lookUpPath can refuse them: "a//b" gives "a", "", "b", and "a/" gives
// "a", "". The views point into `path`, which must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return names;
}

// The live level's number as the shell shows it, or absent.
std::optional<long long> levelNumber(const Game& game) {
    const auto value = game.shellFields().read(shellfields::kChosenLevel);
    // A field that is not an integer counts as no level, just like a missing one, so the get below
    // sees only integers.
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<long long>();
}

}  // namespace

// Works in two steps: shorthands are first expanded to plain instance names, then the names are
// walked down from the main timeline. With level 7 live, "@panel/md3" becomes StartGameMc,
// MainGameMc7, the inventory panel, its content and md3.
PathLookup lookUpPath(const Game& game, std::string_view path) {
    if (path.empty()) return {{}, "the path is empty"};
    std::vector<std::string> names;
    const auto given = splitPath(path);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string_view name = given[i];
        if (i == 0 && (name == kLevel || name == kPanel)) {
            const auto level = levelNumber(game);
            if (!level) return {{}, std::string("the shell shows no ") + shellfields::kChosenLevel};
            names.emplace_back("StartGameMc");
            names.push_back("MainGameMc" + std::to_string(*level));
            if (name == kPanel) {
                names.emplace_back(engine::artnames::kInventoryPanel);
                names.emplace_back(engine::artnames::kPanelContent);
            }
            continue;
        }
        if (name.empty()) return {{}, "an empty name in the path"};
        names.emplace_back(name);
    }

    ClipRef clip = game.mainTimeline();
    if (!clip) return {{}, "there is no main timeline"};
    std::string walked = "the main timeline";
    // The path walked so far, empty while still at the main timeline; `walked` is the same thing
    // worded for the message. If "a/b" fails at its second name, the message says that a shows no
    // "b" and gives a's current frame.
    std::string below;
    for (const std::string& name : names) {
        ClipRef next = clip->child(name);
        if (!next) {
            return {{}, walked + " shows no \"" + name + "\" on its frame " + std::to_string(clip->currentFrame())};
        }
        below += (below.empty() ? "" : "/") + name;
        walked = below;
        clip = next;
    }
    return {clip, {}};
}

ClipRef requireClip(const Game& game, std::string_view path, std::string_view command) {
    PathLookup found = lookUpPath(game, path);
    if (!found.clip) throw ScriptError(std::string(command) + ": no clip at " + std::string(path) + " (" + found.problem + ")");
    return found.clip;
}

// Looks at the visible flags alone. A clip that is masked out or off the stage still counts as
// visible here, which visiblePart would refuse.
bool visibleChain(const ClipRef& clip) {
    if (!clip) return false;
    for (ClipRef at = clip; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

std::optional<Rect> visiblePart(const ClipRef& clip, std::string* whyNot) {
    // Writes the reason only when the caller wants one; on success `whyNot` is left untouched.
    auto refuse = [whyNot](std::string why) -> std::optional<Rect> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    if (!clip) return refuse("it does not exist");
    for (ClipRef at = clip; at; at = at->parent()) {
        if (at->visible()) continue;
        // The walk goes upwards from the clip, so the nearest hidden ancestor is the one named.
        return refuse(at == clip ? "it is hidden" : "\"" + at->name() + "\" above it is hidden");
    }
    const auto bounds = clip->stageBounds();
    if (!bounds) return refuse("it shows nothing");
    Rect part = bounds->intersection(Rect{0, 0, platform::Stage::kWidth, platform::Stage::kHeight});
    if (part.empty()) return refuse("it lies outside the stage");
    for (ClipRef at = clip; at; at = at->parent()) {
        const auto& mask = at->mask();
        if (!mask) continue;
        // A mask is taken to be in the coordinates of its clip's parent, so the parent's transform
        // brings it to the stage. At the top there is no parent and the mask is used as it stands.
        const ClipRef parent = at->parent();
        const Rect stageMask = parent ? parent->stageTransform().apply(*mask) : *mask;
        // Each mask cuts what the earlier ones left. A part spanning x 0 to 100 with a mask over
        // 20 to 60 and an ancestor's mask over 50 to 90 ends as 50 to 60.
        part = part.intersection(stageMask);
        if (part.empty()) {
            return refuse(at == clip ? "its mask hides it" : "the mask of \"" + at->name() + "\" hides it");
        }
    }
    return part;
}

// Aims at the middle of what is left to see, not of the whole clip. One spanning x -40 to 60, cut
// only by the stage's left edge, is pressed at x 30, not 10.
platform::Point visibleCentre(const Game& game, std::string_view path, std::string_view command) {
    const ClipRef clip = requireClip(game, path, command);
    std::string whyNot;
    const auto part = visiblePart(clip, &whyNot);
    if (!part) throw ScriptError(std::string(command) + ": " + std::string(path) + " cannot be seen: " + whyNot);
    return part->centre();
}

platform::Point dropPoint(const Game& game, std::string_view path, std::string_view command) {
    // The drop target is where the item goes, seen or not (hit areas are often invisible): its
    // visible part when it has one, else its whole box.
    const ClipRef target = requireClip(game, path, command);
    // No reason is asked for, since a target that cannot be seen is not an error here. The
    // fallback box is not cut to the stage or to masks, so the point may lie outside both.
    auto box = visiblePart(target);
    if (!box) box = target->stageBounds();
    if (!box) throw ScriptError(std::string(command) + ": " + std::string(path) + " shows nothing to drop on");
    return box->centre();
}

}  // namespace latchkey::app
