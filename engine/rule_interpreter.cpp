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
        : level_(level), item_(item), icon_(level.drag().GME_DRAG_CLIP), called_(level.panel().GME_CAL_CLIP) {}

    void operator()(const NotDraggable&) {}
    // A row that is no layout of its kind does nothing; kind 7 gives its icon back.
    void operator()(const UnmatchedRule& rule) {
        if (rule.dropKind == 7) returnItem();
    }

    // MC_HIT_FUN
    void operator()(const ZoomDropRule& rule) {
        const std::size_t n = rule.setFlags.size();
        for (std::size_t j = 0; j < n; ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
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
            if (level_.GAME_LEVEL->currentFrame() != frame || level_.GME_TOPCOUNT != 0) continue;
            ClipRef target = level_.rooms().roomClip(frame - 1)->child(artnames::hotspot(rule.hotspots[j]));
            if (!target || target->currentLabel() != rule.hotspotLabels[j]) continue;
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
            if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.slotFlags[j])) continue;
            takePiece(rule.slotFlags[j]);
            closeup->child(rule.slotPrefixes[j] + std::to_string(j + 1))->setVisible(true);
            if (allSet(rule.slotFlags)) {
                set(rule.doneFlag);
                lockAndPlayOn(closeup);
                icon_->setVisible(true);
            }
            piecePlaced();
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
            if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed() || !clear(rule.setFlags[j])) continue;
            set(rule.setFlags[j]);
            closeup->child(subClipName())->setVisible(true);
            finish(n);
            // The close-up plays only once the whole group lies in the scene.
            if (allSet(rule.groupFlags)) {
                set(rule.doneFlags[j]);
                lockAndPlayOn(closeup);
            }
            return;
        }
        returnItem();
    }

    void operator()(const NumberedHitRule& rule) {
        subClipDrop(rule.setFlags, rule.hotspots, rule.closeupLabels, rule.subLabels, &rule.hitAreas, false);
    }

    // IW_HIT_FUN
    void operator()(const WindowDropRule& rule) {
        if (!windowDrop(rule.setFlags, rule.windows, rule.windowLabels, rule.setFlags.size() == 1)) returnItem();
    }

    // MC_INN_HIT_FUN: the close-up part while no window is open, the window part while one is.
    void operator()(const ZoomOrWindowRule& rule) {
        if (level_.window().closed()) {
            if (rule.closeupPart) {
                for (std::size_t j = 0; j < rule.setFlags.size(); ++j) {
                    ClipRef closeup = openCloseup(rule.hotspots[j]);
                    if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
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

    // LENCE_HIT_FUN: the same alternative may fire again and again.
    void operator()(const LensDropRule& rule) {
        for (std::size_t j = 0; j < rule.setFlags.size(); ++j) {
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !level_.window().closed()) continue;
            fire(rule.setFlags[j], closeup);
            return;
        }
        returnItem();
    }

    // SameObjPlay and samecallfun
    void operator()(const SharedPieceRule& rule) {
        const int shared = level_.tables().sharedPieceHotspot;
        if (!openCloseup(shared) || !level_.window().closed()) {
            returnItem();
            return;
        }
        for (std::size_t j = 0; j < rule.slotFlags.size(); ++j) {
            if (level_.GME_TOPCOUNT != rule.hotspots[j]) continue;
            ClipRef closeup = openCloseup(rule.hotspots[j]);
            if (!closeup || closeup->currentLabel() != rule.closeupLabels[j]) continue;
            if (!overlaps(closeup->child(artnames::kHitArea)) || !clear(rule.slotFlags[j])) continue;
            takePiece(rule.slotFlags[j]);
            lockAndPlayOn(closeup);
            icon_->setVisible(true);
            if (allSet(rule.slotFlags)) {
                lockAndPlayOn(closeup);
                icon_->setVisible(true);
            }
            piecePlaced();
            return;
        }
        returnItem();
    }

    // objectPlay: the sub-clip plays, and is sent back a second later by ObjDiffercall.
    void operator()(const PlayReturnRule& rule) {
        subClipDrop(rule.setFlags, rule.hotspots, rule.closeupLabels, rule.subLabels, nullptr, true);
    }

private:
    using ClipRef = platform::ClipRef;

    ClipRef openCloseup(int k) const {
        if (level_.GME_TOPCOUNT != k || !level_.rooms().GME_CLIP || level_.rooms().GME_CLIP->currentFrame() != 2) return {};
        return level_.rooms().GME_CLIP->child(artnames::closeup(k));
    }
    bool overlaps(const ClipRef& area) const { return area && called_->hitTestObject(area); }
    bool clear(int flag) const { return level_.valueOf(FlagRef::flag(flag)) == 0; }
    bool allSet(const std::vector<int>& flags) const {
        return std::all_of(flags.begin(), flags.end(), [this](int f) { return !clear(f); });
    }
    void set(int flag) {
        if (flag > 0 && static_cast<std::size_t>(flag) < level_.HIT_ID_ARR.size())
            level_.HIT_ID_ARR[static_cast<std::size_t>(flag)] = 1;
    }
    static void playOn(const ClipRef& clip) { clip->gotoAndPlay(clip->currentFrame() + 1); }
    std::string subClipName() const { return artnames::placedItem(item_); }

    // The target animates under the input lock; its scene script releases it.
    void lockAndPlayOn(const ClipRef& target) {
        level_.lockInput();
        playOn(target);
    }
    void fire(int flag, const ClipRef& target) {
        set(flag);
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
        set(flag);
        level_.SAME_HIT_ARR = true;
        level_.SameCount -= 1;
    }

    void piecePlaced() {
        if (level_.SameCount == 0) {
            level_.SAME_HIT_ARR = false;
            valuesOf(icon_).count = 0;
            level_.panel().useUp(item_);
        } else {
            icon_->child(artnames::kPieceCount)->setText(std::to_string(level_.SameCount));
        }
    }

    void subClipDrop(const std::vector<int>& flags, const std::vector<int>& hotspots,
                     const std::vector<std::string>& labels, const std::vector<std::string>& subLabels,
                     const std::vector<int>* hitAreas, bool playReturn) {
        const std::size_t n = flags.size();
        for (std::size_t j = 0; j < n; ++j) {
            ClipRef closeup = openCloseup(hotspots[j]);
            if (!closeup || closeup->currentLabel() != labels[j]) continue;
            const std::string area = hitAreas ? artnames::hitArea((*hitAreas)[j]) : artnames::kHitArea;
            if (!overlaps(closeup->child(area)) || !level_.window().closed() || !clear(flags[j])) continue;
            ClipRef sub = closeup->child(subClipName());
            if (!sub || sub->currentLabel() != subLabels[j]) continue;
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
        ClipRef window = level_.GAME_LEVEL->child("IN_WIN_PAN");
        for (std::size_t j = 0; j < flags.size(); ++j) {
            if (level_.window().closed() || window->currentFrame() != windows[j]) continue;
            ClipRef content = window->child(artnames::windowContent(windows[j]));
            if (!content || content->currentLabel() != labels[j]) continue;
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
    for (const int item : level_.GME_ARRAY) {
        const auto i = static_cast<std::size_t>(item);
        if (item < 1 || i >= OBJECT_PROC_ARR.size()) continue;
        const std::vector<int> flags = flagsOfUseKeepingTheItem(OBJECT_PROC_ARR[i]);
        if (std::any_of(flags.begin(), flags.end(), [this](int f) { return level_.valueOf(FlagRef::flag(f)) == 1; }))
            level_.panel().icon(item)->setVisible(false);
    }
}

void ItemDrag::applyRule(int item) {
    const auto i = static_cast<std::size_t>(item);
    if (item < 1 || i >= OBJECT_PROC_ARR.size()) return;
    auto keep = level_.keepAlive();
    Interpreter interpreter(level_, item);
    std::visit(interpreter, OBJECT_PROC_ARR[i]);
}

void ItemDrag::sendSubClipBack() {
    const int k = level_.GME_TOPCOUNT;
    if (k == 0) return;
    const ClipRef& open = level_.rooms().GME_CLIP;
    if (!open || open->currentFrame() != 2) return;
    ClipRef sub = open->child(artnames::closeup(k))->child(artnames::placedItem(valuesOf(GME_DRAG_CLIP).num));
    sub->gotoAndPlay("a1");
    level_.unlockInput();
}

}  // namespace latchkey::engine
