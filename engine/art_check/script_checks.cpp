// The scene scripts against the clips they run on: every label a script registers or goes to, every
// child path it runs steps on, arms, shows or hides, every object it offers, and the wheels and
// buttons of its puzzle widgets. A script's steps are followed with the frames the clip can be on
// when they run, so that a child is looked for on the frame where the engine looks for it.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"
#include "engine/art_check/level_scene.h"
#include "engine/art_names.h"

namespace latchkey::artlint {

namespace {

using namespace engine;
using Frames = std::set<int>;

// A widget's questions about its close-up, answered from the art on one of the close-up's frames.
class CloseupArt : public WidgetArt {
public:
    CloseupArt(Lint& lint, PlacePtr closeup, int frame) : lint_(lint), closeup_(std::move(closeup)), frame_(frame) {}

    bool child(const std::string& name, Need need, const std::string& who) override {
        const PlacePtr found = lint_.child(closeup_, name, frame_, who, need == Need::Clip ? artlint::Need::Clip
                                                                                           : artlint::Need::Any);
        if (found) found_[name] = found;
        return found != nullptr;
    }
    void framesAtLeast(const std::string& name, int frames, const std::string& who) override {
        if (const auto it = found_.find(name); it != found_.end()) lint_.framesAtLeast(it->second, frames, who);
    }
    void label(const std::string& label, const std::string& who) override { lint_.label(closeup_, label, who); }

private:
    Lint& lint_;
    PlacePtr closeup_;
    int frame_;
    std::map<std::string, PlacePtr> found_;
};

class ScriptWalker {
public:
    // `room`: the room the script's clip is shown in, for "@room" and "@level" paths.
    ScriptWalker(LevelScene& scene, int room) : scene_(scene), lint_(scene.lint()), room_(room) {}

    // One action per state label; each runs when the clip reaches its label's frame.
    void clipScript(const PlacePtr& clip, const ClipScript& script, const std::string& who) {
        for (const auto& [label, steps] : script.states) {
            const std::string state = who + " at " + label;
            if (const auto f = lint_.label(clip, label, state)) walk(steps, clip, {*f}, state);
        }
    }

    // Follows the steps; returns the frames the clip may be on after them.
    Frames walk(const Steps& steps, const PlacePtr& clip, Frames frames, const std::string& who) {
        for (const Step& s : steps) frames = step(s, clip, frames, who);
        return frames;
    }

private:
    struct Target {
        PlacePtr place;
        int frame = 1;
    };

    Frames step(const Step& s, const PlacePtr& clip, const Frames& frames, const std::string& who) {
        switch (s.op) {
            case Op::GotoStop:
            case Op::GotoPlay: {
                const auto f = lint_.label(clip, s.name, who + ", which goes to it");
                return f ? Frames{*f} : frames;
            }
            case Op::PlayOn: {
                Frames next;
                for (int f : frames) {
                    lint_.frameAfter(clip, f, who);
                    if (clip->symbol && f < clip->symbol->frameCount) next.insert(f + 1);
                }
                return next.empty() ? frames : next;
            }
            case Op::If: {
                Frames after = walk(s.body, clip, frames, who);
                const Frames otherwise = walk(s.orElse, clip, frames, who);
                after.insert(otherwise.begin(), otherwise.end());
                return after;
            }
            case Op::On:
                for (int f : frames) {
                    if (const auto t = resolve(clip, f, s.name, who + ", which runs steps on " + s.name))
                        walk(s.body, t->place, {t->frame}, who + " on " + s.name);
                }
                return frames;
            case Op::ArmClick:
                for (int f : frames) resolve(clip, f, s.name, who + ", which arms " + s.name + " for a press");
                walk(s.body, clip, frames, who + " on the press of " + s.name);
                return frames;
            case Op::Show:
            case Op::Hide:
            case Op::Glow:
            case Op::ClearGlow:
                for (int f : frames)
                    resolve(clip, f, s.name, who + ", which " + (s.op == Op::Show ? "shows " : s.op == Op::Hide ? "hides " : "highlights ") + s.name);
                return frames;
            case Op::Offer:
            case Op::HideTaken:
                for (int f : frames)
                    for (int item : s.items) object(clip, f, item, 0, who);
                return frames;
            case Op::OfferPieces:
                for (int f : frames)
                    for (std::size_t j = 0; j < s.items.size() && j < s.pieces.size(); ++j)
                        for (int piece : s.pieces[j]) object(clip, f, s.items[j], piece, who);
                return frames;
            case Op::After:
                walk(s.body, clip, frames, who + " after " + std::to_string(s.number) + " ms");
                return frames;
            case Op::EnterSubView:
                lint_.label(clip, "a1", who + ", whose sub-view closes back to it (Rooms::zoomOut)");
                return frames;
            case Op::Widget:
                if (s.widget)
                    for (int f : frames) {
                        CloseupArt art(lint_, clip, f);
                        s.widget->lintArt(art, who);
                    }
                return frames;
            default: return frames;
        }
    }

    void object(const PlacePtr& clip, int frame, int item, int piece, const std::string& who) {
        const std::string name = artnames::object(item, piece);
        const std::string what = piece == 0 ? "item " + std::to_string(item)
                                            : "piece " + std::to_string(piece) + " of item " + std::to_string(item);
        lint_.child(clip, name, frame, who + ", which offers " + what, Need::Any);
    }

    // A path as the engine resolves it: "@room", "@level", ".." and child names, from the clip.
    std::optional<Target> resolve(const PlacePtr& clip, int frame, const std::string& path, const std::string& who) {
        using Kind = artnames::PathPart::Kind;
        Target at{clip, frame};
        for (const artnames::PathPart& part : artnames::pathParts(path)) {
            switch (part.kind) {
                case Kind::Room: at = {scene_.room(room_), 1}; break;
                case Kind::Level: at = {scene_.root(), LevelScene::roomFrame(room_)}; break;
                case Kind::Parent: at = {at.place->parent, at.place->parentFrame}; break;
                case Kind::Child:
                    at = {lint_.child(at.place, part.name, at.frame, who, part.last ? Need::Any : Need::Clip), 1};
                    break;
            }
            if (!at.place) return std::nullopt;
        }
        return at;
    }

    LevelScene& scene_;
    Lint& lint_;
    int room_;
};

void hotspotScript(LevelScene& scene, int k, const HotspotScript& script) {
    Lint& lint = scene.lint();
    const std::string m = artnames::hotspot(k);
    const std::string base = scene.who("script of " + m);
    const PlacePtr hotspot = scene.hotspot(k, base);
    if (!hotspot) return;
    ScriptWalker walker(scene, scene.roomOf(k));
    if (!script.closed.empty() || !script.picture.states.empty()) {
        // Z_<k>_CLIP_FUN_1: at "a1" the room picture m<k>_2 is set from the flags.
        const std::string closed = base + " closed";
        if (const auto a1 = lint.label(hotspot, "a1", closed)) {
            if (const PlacePtr picture = lint.child(hotspot, artnames::roomPicture(k), *a1, closed)) {
                walker.walk(script.closed, picture, {1}, closed);
                walker.clipScript(picture, script.picture, base + " picture");
            }
        }
    }
    // The room states drawn on m<k> itself (done looks, room sequels).
    if (!script.room.states.empty()) walker.clipScript(hotspot, script.room, base + " room");
    if (!script.closeup.states.empty() || !script.parts.empty()) {
        // Z_<k>_CLIP_FUN_2: at "a2" the close-up m<k>_1 and its parts take their states.
        const std::string zoomed = base + " close-up";
        if (const auto a2 = lint.label(hotspot, "a2", zoomed)) {
            if (const PlacePtr closeup = lint.child(hotspot, artnames::closeup(k), *a2, zoomed)) {
                walker.clipScript(closeup, script.closeup, zoomed);
                for (const auto& [name, states] : script.parts) {
                    const std::string part = base + " part " + name;
                    if (const PlacePtr clip = lint.child(closeup, name, 1, part)) walker.clipScript(clip, states, part);
                }
            }
        }
    }
}

}  // namespace

void checkScripts(LevelScene& scene) {
    const SceneScripts& scripts = scene.tables().scripts;
    for (const auto& [k, script] : scripts.hotspots) hotspotScript(scene, k, script);
    for (const auto& [k, script] : scripts.roomClips) {
        const std::string who = scene.who("script of room clip m" + std::to_string(k));
        const PlacePtr hotspot = scene.hotspot(k, who);
        if (hotspot) ScriptWalker(scene, scene.roomOf(k)).clipScript(hotspot, script, who);
    }
    for (const auto& [n, script] : scripts.windows) {
        const std::string who = scene.who("script of window " + std::to_string(n));
        const PlacePtr panel = scene.windowPanel();
        const PlacePtr content = panel ? scene.lint().child(panel, artnames::windowContent(n), n, who) : nullptr;
        // A window opens over any room; its "@room" paths are checked against the first.
        if (content) ScriptWalker(scene, 1).clipScript(content, script, who);
    }
}

}  // namespace latchkey::artlint
