// The item-use rule interpreter: on release, the dragged item's typed rule row is tried alternative
// by alternative (first match wins). A match sets its flag, locks input and lets the target play on;
// the item is used up when its row has one alternative and stays hidden when it has more. A miss
// returns the item to its place, where it shakes (miss_feedback.h).
#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/item_drag.h"

#include "engine/art_names.h"
#include "engine/clip_values.h"
#include "engine/inspection_window.h"
#include "engine/level.h"
#include "engine/miss_feedback.h"
#include "engine/panel.h"
#include "engine/rooms.h"

namespace latchkey::engine {

namespace {

constexpr platform::TimeMs kPlayReturnMs = 1000;

class Interpreter {
public:
    Interpreter(LevelContext& level, int item)
        : level_(level), item_(item), icon_(level.drag().pressedIcon()), called_(level.panel().carriedPicture()) {}

    void operator()(const NotDraggable&) {}
    // A row that is no layout of its kind does nothing; kind 7 gives its icon back.
    void operator()(const UnmatchedRule& rule) {
        if (rule.dropKind == 7) returnItem();
    }

    // A drop on a close-up's drop area.
    void operator()(const ZoomDropRule& rule) {
        const std::size_t n = rule.setFlags.size();
        for (std::size_t j = 0; j < n; ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!shows(closeup, rule.closeupLabels[j])) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.setFlags[j])) continue;
            fire(rule.setFlags[j], closeup);
            finish(n);
            return;
        }
        returnItem();
    }

    void operator()(const RoomDropRule& rule) {
        const std::size_t n = rule.setFlags.size();
        for (std::size_t j = 0; j < n; ++j) {
            const int frame = rule.roomFrames[j];
            if (level_.root()->currentFrame() != frame || level_.openHotspot != 0) continue;
            ClipRef target = level_.rooms().roomClip(frame - 1)->child(artnames::hotspot(rule.hotspots[j]));
            if (!shows(target, rule.hotspotLabels[j])) continue;
            if (!overlaps(target->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.setFlags[j])) continue;
            fire(rule.setFlags[j], target);
            finish(n);
            return;
        }
        returnItem();
    }

    void operator()(const PieceSlotRule& rule) {
        for (std::size_t j = 0; j < rule.slotFlags.size(); ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!shows(closeup, rule.closeupLabels[j])) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.slotFlags[j])) continue;
            takePiece(rule.slotFlags[j]);
            closeup->child(rule.slotPrefixes[j] + std::to_string(j + 1))->setVisible(true);
            if (allSet(rule.slotFlags)) {
                level_.flags.raise(rule.doneFlag);
                lockAndPlayOn(closeup);
                icon_->setVisible(true);
            }
            useUpIfLastPiece();
            return;
        }
        returnItem();
    }

    void operator()(const SubClipDropRule& rule) {
        subClipDrop(rule.setFlags, rule.hotspots, rule.closeupLabels, rule.subLabels, nullptr, false);
    }

    void operator()(const GroupSlotRule& rule) {
        const std::size_t n = rule.setFlags.size();
        for (std::size_t j = 0; j < n; ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!shows(closeup, rule.closeupLabels[j])) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.setFlags[j])) continue;
            level_.flags.raise(rule.setFlags[j]);
            closeup->child(subClipName())->setVisible(true);
            finish(n);
            // The close-up plays only once the whole group lies in the scene.
            if (allSet(rule.groupFlags)) {
                level_.flags.raise(rule.doneFlags[j]);
                lockAndPlayOn(closeup);
            }
            return;
        }
        returnItem();
    }

    void operator()(const NumberedHitRule& rule) {
        subClipDrop(rule.setFlags, rule.hotspots, rule.closeupLabels, rule.subLabels, &rule.hitAreas, false);
    }

    // A drop on the open inspection window's content.
    void operator()(const WindowDropRule& rule) {
        if (!windowDrop(rule.setFlags, rule.windows, rule.windowLabels, rule.setFlags.size() == 1)) returnItem();
    }

    // The close-up part while no window is open, the window part while one is.
    void operator()(const ZoomOrWindowRule& rule) {
        if (level_.window().closed()) {
            if (rule.closeupPart) {
                for (std::size_t j = 0; j < rule.setFlags.size(); ++j) {
                    ClipRef closeup = openCloseup(rule.hotspots[j]);
                    if (!shows(closeup, rule.closeupLabels[j])) continue;
                    if (!overlaps(closeup->child(artnames::kHitArea)) || !clear(rule.setFlags[j])) continue;
                    fire(rule.setFlags[j], closeup);
                    return;
                }
            }
            returnItem();
            return;
        }
        if (!windowDrop(rule.windowFlags, rule.windows, rule.windowLabels, false)) returnItem();
    }

    // A lens: the same alternative may fire again and again.
    void operator()(const LensDropRule& rule) {
        for (std::size_t j = 0; j < rule.setFlags.size(); ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!shows(closeup, rule.closeupLabels[j])) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed()) continue;
            fire(rule.setFlags[j], closeup);
            return;
        }
        returnItem();
    }

    // A piece of the multi-piece item placed in a slot of the shared close-up.
    void operator()(const SharedPieceRule& rule) {
        const int shared = level_.tables().sharedPieceHotspot;
        if (!openCloseup(shared) || !level_.window().closed()) {
            returnItem();
            return;
        }
        for (std::size_t j = 0; j < rule.slotFlags.size(); ++j) {
            if (level_.openHotspot != rule.hotspots[j]) continue;
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!shows(closeup, rule.closeupLabels[j])) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !clear(rule.slotFlags[j])) continue;
            takePiece(rule.slotFlags[j]);
            lockAndPlayOn(closeup);
            icon_->setVisible(true);
            if (allSet(rule.slotFlags)) {
                lockAndPlayOn(closeup);
                icon_->setVisible(true);
            }
            useUpIfLastPiece();
            return;
        }
        returnItem();
    }

    // The sub-clip plays, and is sent back a second later (sendSubClipBack).
    void operator()(const PlayReturnRule& rule) {
        subClipDrop(rule.setFlags, rule.hotspots, rule.closeupLabels, rule.subLabels, nullptr, true);
    }

private:
    using ClipRef = platform::ClipRef;

    ClipRef openCloseup(int k) const {
        const ClipRef& open = level_.rooms().openHotspotClip();
        if (level_.openHotspot != k || !open || open->currentFrame() != 2) return {};
        return open->child(artnames::closeup(k));
    }
    // Whether the target shows the label the rule waits for. A target without that label at all could
    // never match: play names it, as it names a goto to a label the clip lacks.
    bool shows(const ClipRef& target, const std::string& label) const {
        if (!target) return false;
        if (target->currentLabel() == label) return true;
        if (!target->frameOfLabel(label))
            level_.services().stage.diagnostics()->tell("the rule of item " + std::to_string(item_) +
                                                        " waits for a label \"" + label + "\" on " +
                                                        target->describedForDiagnostics() +
                                                        ", which has no such label: the drop never matches");
        return false;
    }
    bool overlaps(const ClipRef& area) const { return area && called_->hitTestObject(area); }
    bool clear(int flag) const { return !level_.flags.isSet(flag); }
    bool allSet(const std::vector<int>& flags) const {
        return std::all_of(flags.begin(), flags.end(), [this](int f) { return !clear(f); });
    }
    static void playOn(const ClipRef& clip) { clip->gotoAndPlay(clip->currentFrame() + 1); }
    std::string subClipName() const { return artnames::placedItem(item_); }

    // The target animates under the input lock; its scene script releases it.
    void lockAndPlayOn(const ClipRef& target) {
        level_.lockInput();
        playOn(target);
    }
    void fire(int flag, const ClipRef& target) {
        level_.flags.raise(flag);
        lockAndPlayOn(target);
    }
    // One alternative: used up (the icon goes home, out of sight); more: it stays hidden in its place.
    void finish(std::size_t alternatives) {
        if (alternatives != 1) return;
        icon_->setVisible(true);
        level_.panel().useUp(item_);
    }
    // A miss: the icon is back in its place at once, and shakes there.
    void returnItem() {
        icon_->setVisible(true);
        signalMiss(level_, {icon_});
    }

    // A piece of the multi-piece item sits in slot `flag`: one piece fewer held.
    void takePiece(int flag) {
        level_.flags.raise(flag);
        level_.piecePlaced = true;
        level_.piecesHeld -= 1;
    }

    void useUpIfLastPiece() {
        if (level_.piecesHeld == 0) {
            level_.piecePlaced = false;
            valuesOf(icon_).count = 0;
            level_.panel().useUp(item_);
        } else {
            icon_->child(artnames::kPieceCount)->setText(std::to_string(level_.piecesHeld));
        }
    }

    void subClipDrop(const std::vector<int>& flags, const std::vector<int>& hotspots,
                     const std::vector<std::string>& labels, const std::vector<std::string>& subLabels,
                     const std::vector<int>* hitAreas, bool playReturn) {
        const std::size_t n = flags.size();
        for (std::size_t j = 0; j < n; ++j) {
            ClipRef closeup = openCloseup(hotspots[j]);
            if (!shows(closeup, labels[j])) continue;
            const std::string area = hitAreas ? artnames::hitArea((*hitAreas)[j]) : artnames::kHitArea;
            if (!overlaps(closeup->child(area)) || !level_.window().closed() || !clear(flags[j])) continue;
            ClipRef sub = closeup->child(subClipName());
            if (!shows(sub, subLabels[j])) continue;
            fire(flags[j], sub);
            if (playReturn)
                level_.delay(kPlayReturnMs, {}, [](Level& level) { level.drag().sendSubClipBack(); });
            finish(n);
            return;
        }
        returnItem();
    }

    bool windowDrop(const std::vector<int>& flags, const std::vector<int>& windows,
                    const std::vector<std::string>& labels, bool useUp) {
        ClipRef window = level_.root()->child(artnames::kWindowPanel);
        for (std::size_t j = 0; j < flags.size(); ++j) {
            if (level_.window().closed() || window->currentFrame() != windows[j]) continue;
            ClipRef content = window->child(artnames::windowContent(windows[j]));
            if (!shows(content, labels[j])) continue;
            if (!overlaps(content->child(artnames::kHitArea)) || !clear(flags[j])) continue;
            fire(flags[j], content);
            if (useUp) finish(1);
            return true;
        }
        return false;
    }

    LevelContext& level_;
    int item_;
    ClipRef icon_;
    ClipRef called_;
};

// The flags of a row whose use leaves its item hidden in the panel (see finish() and windowDrop()):
// every row that never uses its item up, and the rows of more than one place; none for the others
// (used up at once, or pieces, whose icon shows while pieces are held).
std::vector<int> flagsOfUseKeepingTheItem(const ItemRule& rule) {
    return std::visit(
        [](const auto& row) -> std::vector<int> {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, ZoomOrWindowRule>) {
                std::vector<int> flags = row.setFlags;
                flags.insert(flags.end(), row.windowFlags.begin(), row.windowFlags.end());
                return flags;
            } else if constexpr (std::is_same_v<Row, LensDropRule>) {
                return row.setFlags;
            } else if constexpr (requires { row.setFlags; }) {
                return row.setFlags.size() > 1 ? row.setFlags : std::vector<int>{};
            } else {
                return {};
            }
        },
        rule);
}

}  // namespace

void ItemDrag::hideItemsKeptAfterUse() {
    for (const int item : level_.panelOrder) {
        const ItemRule* row = rule(item);
        if (!row) continue;
        const std::vector<int> flags = flagsOfUseKeepingTheItem(*row);
        if (std::any_of(flags.begin(), flags.end(), [this](int f) { return level_.flags.isSet(f); }))
            level_.panel().icon(item)->setVisible(false);
    }
}

void ItemDrag::applyRule(int item) {
    const ItemRule* row = rule(item);
    if (!row) return;
    auto keep = level_.keepAlive();
    Interpreter interpreter(level_, item);
    std::visit(interpreter, *row);
}

void ItemDrag::sendSubClipBack() {
    const int k = level_.openHotspot;
    if (k == 0) return;
    const ClipRef& open = level_.rooms().openHotspotClip();
    if (!open || open->currentFrame() != 2) return;
    ClipRef sub = open->child(artnames::closeup(k))->child(artnames::placedItem(valuesOf(pressedIcon_).num));
    sub->gotoAndPlay("a1");
    level_.unlockInput();
}

}  // namespace latchkey::engine
