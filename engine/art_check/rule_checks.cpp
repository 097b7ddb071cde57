// The targets of the item-use rules: for each alternative of each row, the clip the rule interpreter
// tests (a close-up, a room clip, a window's content, a sub-clip), the label it must show, the drop
// area it tests against the dragged picture, the children a placed piece shows, and a frame to play
// on to.
#include <string>
#include <type_traits>
#include <variant>

#include "engine/tables/rule_rows.h"
#include "engine/art_check/level_scene.h"
#include "engine/art_names.h"

namespace latchkey::artlint {

namespace {

using namespace engine;

class RuleChecker {
public:
    RuleChecker(LevelScene& scene, int item, const ItemRule& rule)
        : scene_(scene),
          lint_(scene.lint()),
          item_(item),
          who_(scene.who("rule of item " + std::to_string(item) + " (" + ruleName(rule) + ")")) {}

    void operator()(const NotDraggable&) {}
    void operator()(const UnmatchedRule&) {}  // the table check reports rows that are no layout

    void operator()(const ZoomDropRule& r) { closeupDrops(r.hotspots, r.closeupLabels); }
    void operator()(const LensDropRule& r) { closeupDrops(r.hotspots, r.closeupLabels); }

    void operator()(const RoomDropRule& r) {
        for (std::size_t j = 0; j < r.hotspots.size(); ++j) {
            const int frame = r.roomFrames[j];
            const int room = frame - 1;
            if (room < 1 || room > scene_.tables().roomCount) continue;  // the table check reports it
            const PlacePtr clip = lint_.child(scene_.root(), engine::artnames::room(room), frame, who_);
            if (!clip) continue;
            const PlacePtr target = lint_.child(clip, engine::artnames::hotspot(r.hotspots[j]), 1, who_);
            if (const auto f = lint_.label(target, r.hotspotLabels[j], who_)) dropArea(target, *f, engine::artnames::kHitArea);
        }
    }

    void operator()(const PieceSlotRule& r) {
        for (std::size_t j = 0; j < r.hotspots.size(); ++j) {
            const auto [closeup, f] = target(r.hotspots[j], r.closeupLabels[j]);
            if (!closeup) continue;
            dropArea(closeup, f, engine::artnames::kHitArea);
            lint_.child(closeup, r.slotPrefixes[j] + std::to_string(j + 1), f, who_, Need::Any);
        }
    }

    void operator()(const SubClipDropRule& r) {
        subClipDrops(r.hotspots, r.closeupLabels, r.subLabels, nullptr, false);
    }
    void operator()(const NumberedHitRule& r) {
        subClipDrops(r.hotspots, r.closeupLabels, r.subLabels, &r.hitAreas, false);
    }
    void operator()(const PlayReturnRule& r) { subClipDrops(r.hotspots, r.closeupLabels, r.subLabels, nullptr, true); }

    void operator()(const GroupSlotRule& r) {
        for (std::size_t j = 0; j < r.hotspots.size(); ++j) {
            const auto [closeup, f] = target(r.hotspots[j], r.closeupLabels[j]);
            if (!closeup) continue;
            dropArea(closeup, f, engine::artnames::kHitArea);
            lint_.child(closeup, subClipName(), f, who_, Need::Any);
        }
    }

    void operator()(const WindowDropRule& r) { windowDrops(r.windows, r.windowLabels); }

    void operator()(const ZoomOrWindowRule& r) {
        windowDrops(r.windows, r.windowLabels);
        if (r.closeupPart) closeupDrops(r.hotspots, r.closeupLabels);
    }

    void operator()(const SharedPieceRule& r) {
        // The pieces are placed only while the shared close-up is open.
        scene_.closeup(scene_.tables().sharedPieceHotspot, who_ + " with its sharedPieceHotspot");
        closeupDrops(r.hotspots, r.closeupLabels);
    }

private:
    struct Target {
        PlacePtr clip;
        int frame = 0;
    };

    std::string subClipName() const { return engine::artnames::placedItem(item_); }

    // The close-up of hotspot k showing `label`, as the interpreter tests it.
    Target target(int hotspot, const std::string& label) {
        const PlacePtr closeup = scene_.closeup(hotspot, who_);
        if (!closeup) return {};
        const auto f = lint_.label(closeup, label, who_);
        return f ? Target{closeup, *f} : Target{};
    }

    // The drop area on the frame of the label, and a frame after it for the target to play on to.
    void dropArea(const PlacePtr& clip, int frame, const std::string& area) {
        lint_.child(clip, area, frame, who_, Need::Any);
        lint_.frameAfter(clip, frame, who_);
    }

    void closeupDrops(const std::vector<int>& hotspots, const std::vector<std::string>& labels) {
        for (std::size_t j = 0; j < hotspots.size(); ++j) {
            const auto [closeup, f] = target(hotspots[j], labels[j]);
            if (closeup) dropArea(closeup, f, engine::artnames::kHitArea);
        }
    }

    void subClipDrops(const std::vector<int>& hotspots, const std::vector<std::string>& labels,
                      const std::vector<std::string>& subLabels, const std::vector<int>* hitAreas, bool playReturn) {
        for (std::size_t j = 0; j < hotspots.size(); ++j) {
            const auto [closeup, f] = target(hotspots[j], labels[j]);
            if (!closeup) continue;
            const std::string area = hitAreas ? engine::artnames::hitArea((*hitAreas)[j]) : engine::artnames::kHitArea;
            lint_.child(closeup, area, f, who_, Need::Any);
            // The sub-clip s_<item> plays, not the close-up.
            const PlacePtr sub = lint_.child(closeup, subClipName(), f, who_);
            if (!sub) continue;
            if (const auto s = lint_.label(sub, subLabels[j], who_)) lint_.frameAfter(sub, *s, who_);
            if (playReturn) lint_.label(sub, "a1", who_ + ", sent back to \"a1\" (ObjDiffercall)");
        }
    }

    void windowDrops(const std::vector<int>& windows, const std::vector<std::string>& labels) {
        const PlacePtr panel = scene_.windowPanel();
        if (!panel) return;
        for (std::size_t j = 0; j < windows.size(); ++j) {
            const int n = windows[j];
            if (n < 1 || n > panel->symbol->frameCount) {
                lint_.report(panel, "has no frame " + std::to_string(n) + " for window " + std::to_string(n), who_);
                continue;
            }
            const PlacePtr content = lint_.child(panel, engine::artnames::windowContent(n), n, who_);
            if (const auto f = lint_.label(content, labels[j], who_)) dropArea(content, *f, engine::artnames::kHitArea);
        }
    }

    LevelScene& scene_;
    Lint& lint_;
    int item_;
    std::string who_;
};

}  // namespace

void checkRules(LevelScene& scene) {
    const auto& rules = scene.tables().rules;
    for (int i = 1; i <= rules.count(); ++i) {
        const RuleReading reading = readRule(rules.at(i));
        if (!reading.fault.empty()) continue;  // validateTables reports it
        std::visit(RuleChecker(scene, i, reading.rule), reading.rule);
    }
}

}  // namespace latchkey::artlint
