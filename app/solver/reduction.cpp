// Progress values read from a slot, steps matched to parts, and the persistent sets of parts.
#include "app/solver/reduction.h"

#include <algorithm>

namespace latchkey::app {
namespace {

using engine::ProgressRef;
using Kind = ProgressRef::Kind;

engine::FlagRef flagRefOf(const ProgressRef& ref) {
    return ref.kind == Kind::Flag ? engine::FlagRef::flag(ref.number) : engine::FlagRef::item(ref.number, ref.piece);
}

}  // namespace

ProgressValues::ProgressValues(const KeptSlot& slot, const std::vector<int>& hidden, int leftOpen,
                               const engine::LevelTables& tables)
    : tables_(&tables), state_(slot.readable() ? slot.state() : engine::ProgressState::fresh(tables)),
      refusal_(slot.refusal()), leftOpen_(leftOpen) {
    held_.insert(state_.panelOrder.begin(), state_.panelOrder.end());
    // An item used where its row has more places stays in the panel hidden: no longer usable.
    for (const int item : hidden) held_.erase(item);
}

int ProgressValues::value(const ProgressRef& ref) const {
    switch (ref.kind) {
        case Kind::Flag:
        case Kind::Taken: return state_.valueOf(flagRefOf(ref));
        case Kind::Held: {
            // A multi-piece item is held by its pieces: how many are in hand and whether one was placed.
            const int base = held_.count(ref.number) ? 1 : 0;
            return tables_->piecesOf(ref.number) > 1 ? base + 2 * state_.piecesHeld + (state_.piecePlaced ? 64 : 0) : base;
        }
        case Kind::Complete: {
            const std::vector<int>* row = state_.conditionsAtReset.find(ref.number);
            const int met = row ? static_cast<int>(std::count(row->begin(), row->end(), 1)) : 0;
            return (state_.finishedHotspots.isSet(ref.number) ? 1 : 0) + 2 * met;
        }
        case Kind::LeftOpen: return leftOpen_ == ref.number ? 1 : 0;
    }
    return 0;
}

bool ProgressValues::canChange(const ProgressRef& ref, const engine::LevelFootprint& footprint) const {
    switch (ref.kind) {
        case Kind::Flag:
        case Kind::Taken: return value(ref) == 0;
        case Kind::Held: {
            if (held_.count(ref.number)) return true;
            for (int piece = 1; piece <= tables_->piecesOf(ref.number); ++piece)
                if (state_.valueOf(engine::FlagRef::item(ref.number, piece)) == 0) return true;
            return false;
        }
        case Kind::Complete: {
            if (footprint.reopened.count(ref.number)) return true;
            // Finished, and every ref of its condition as it will stay: nothing moves it again.
            if (!state_.finishedHotspots.isSet(ref.number)) return true;
            if (const auto* refs = tables_->completion.find(ref.number))
                for (const engine::FlagRef& r : *refs)
                    if (state_.valueOf(r) == 0) return true;
            return false;
        }
        case Kind::LeftOpen: return true;
    }
    return true;
}

std::set<ProgressRef> ProgressValues::changedFrom(const ProgressValues& other) const {
    std::set<ProgressRef> out;
    auto check = [&](const ProgressRef& ref) {
        if (value(ref) != other.value(ref)) out.insert(ref);
    };
    for (int f = 1; f <= tables_->flagCount; ++f) check({Kind::Flag, f, 0});
    for (int i = 1; i <= tables_->itemCount; ++i) {
        for (int piece = 1; piece <= tables_->piecesOf(i); ++piece) check({Kind::Taken, i, piece});
        check({Kind::Held, i, 0});
    }
    for (int h = 1; h <= tables_->hotspotCount; ++h) check({Kind::Complete, h, 0});
    for (int n = 1; n <= tables_->windowCount(); ++n) check({Kind::LeftOpen, n, 0});
    return out;
}

long ProgressValues::forward() const {
    long sum = 0;
    for (int f = 1; f <= tables_->flagCount; ++f) sum += state_.valueOf(engine::FlagRef::flag(f)) == 1 ? 1 : 0;
    for (int i = 1; i <= tables_->itemCount; ++i) {
        bool all = true;
        for (int piece = 1; piece <= tables_->piecesOf(i); ++piece) {
            const bool got = state_.valueOf(engine::FlagRef::item(i, piece)) == 1;
            sum += got ? 2 : 0;
            all = all && got;
        }
        if (all && !held_.count(i)) ++sum;
    }
    return sum;
}

int ProgressValues::finishedHotspots() const {
    int finished = 0;
    for (int h = 1; h <= tables_->hotspotCount; ++h) finished += state_.finishedHotspots.isSet(h) ? 1 : 0;
    return finished;
}

ProgressReduction::ProgressReduction(const engine::LevelTables& tables)
    : tables_(tables), footprint_(engine::footprintOf(tables_)) {}

// The part whose clip the action is taken on: the first part named along its path.
int ProgressReduction::partOfAction(const PlayerAction& action) const {
    if (action.kind == PlayerAction::Kind::PanelPress) return -1;
    const std::vector<int> along = footprint_.partsAlong(action.path);
    if (along.empty()) return -1;
    // A drag's part is its drop on the part it is let go over.
    return action.kind == PlayerAction::Kind::Drag ? footprint_.partOfDrop(action.item, along.front()) : along.front();
}

std::vector<int> ProgressReduction::ownersOf(const std::set<ProgressRef>& changed, const PlayerAction& action,
                                            int openHotspot) const {
    const auto& parts = footprint_.parts;
    auto writes = [&](int p, const ProgressRef& ref) { return parts[static_cast<std::size_t>(p)].writes.count(ref) > 0; };
    // Leaving a close-up finishes its hotspot, and what its scripts left to do on the way out: the
    // hotspot's step alone when its footprint holds all that changed.
    if (const int left = openHotspot > 0 ? footprint_.partOfClip(openHotspot) : -1;
        left >= 0 && partOfAction(action) < 0 &&
        std::all_of(changed.begin(), changed.end(), [&](const ProgressRef& ref) { return writes(left, ref); }))
        return {left};
    // The part the action is taken on (a tap, a drop, a puzzle move) must have a share in what it did;
    // an action may set off others on its way to rest (a close-up that zooms out by itself, a room
    // animation its flag starts), whose parts then own what they write. An arrow, a close button or
    // a panel item belongs to no part: the parts that write what changed own the step.
    const int own = partOfAction(action);
    std::vector<int> owners;
    if (own >= 0) {
        if (parts[static_cast<std::size_t>(own)].everything) return {own};
        if (std::none_of(changed.begin(), changed.end(), [&](const ProgressRef& ref) { return writes(own, ref); })) return {};
        owners.push_back(own);
    }
    for (const ProgressRef& ref : changed) {
        if (own >= 0 && writes(own, ref)) continue;
        bool explained = false;
        for (int p = 0; p < static_cast<int>(parts.size()); ++p) {
            if (!writes(p, ref)) continue;
            explained = true;
            if (std::find(owners.begin(), owners.end(), p) == owners.end()) owners.push_back(p);
        }
        if (explained) continue;
        // Only a part that says nothing of what it touches can have done it.
        for (int p = 0; p < static_cast<int>(parts.size()); ++p)
            if (parts[static_cast<std::size_t>(p)].everything) {
                explained = true;
                if (std::find(owners.begin(), owners.end(), p) == owners.end()) owners.push_back(p);
            }
        if (!explained) return {};
    }
    return owners;
}

bool ProgressReduction::canEnable(int writer, int reader, const ProgressValues& at) const {
    const engine::PartFootprint& w = footprint_.parts[static_cast<std::size_t>(writer)];
    const engine::PartFootprint& r = footprint_.parts[static_cast<std::size_t>(reader)];
    if (w.everything || r.everything) return true;
    for (const ProgressRef& ref : w.writes)
        if (r.reads.count(ref) && at.canChange(ref, footprint_)) return true;
    return false;
}

bool ProgressReduction::offers(int part, int item, const ProgressValues& at) const {
    const engine::PartFootprint& p = footprint_.parts[static_cast<std::size_t>(part)];
    if (p.everything) return true;
    for (const ProgressRef& ref : p.writes)
        if (ref.kind == Kind::Taken && ref.number == item && at.value(ref) == 0) return true;
    return false;
}

bool ProgressReduction::dependent(int a, int b, const ProgressValues& at) const {
    return canEnable(a, b, at) || canEnable(b, a, at);
}

// From each part with a step, the smallest closure: a part with a step there brings in every part
// it can affect or be affected by; a part without one brings in every part that can change what it
// reads (one of them must act before it can). What the closure leaves out can neither change what
// its parts read nor read what they change, on from this state: their steps can wait.
std::set<int> ProgressReduction::persistentParts(const std::set<int>& enabled, const ProgressValues& at) const {
    std::set<int> best;
    std::size_t bestEnabled = 0;
    const int parts = static_cast<int>(footprint_.parts.size());
    for (const int seed : enabled) {
        std::set<int> closure{seed};
        std::vector<int> work{seed};
        while (!work.empty()) {
            const int part = work.back();
            work.pop_back();
            const bool active = enabled.count(part) > 0;
            const int needs = footprint_.parts[static_cast<std::size_t>(part)].needsItem;
            // A part that waits for an item not yet taken: only taking it can let it act.
            const bool waitsForItem = !active && needs > 0 && at.value({Kind::Held, needs, 0}) == 0;
            for (int other = 0; other < parts; ++other) {
                if (closure.count(other)) continue;
                const bool brought = active         ? dependent(part, other, at)
                                     : waitsForItem ? offers(other, needs, at)
                                                    : canEnable(other, part, at);
                if (brought) {
                    closure.insert(other);
                    work.push_back(other);
                }
            }
        }
        const auto count = static_cast<std::size_t>(
            std::count_if(closure.begin(), closure.end(), [&](int p) { return enabled.count(p) > 0; }));
        if (best.empty() || count < bestEnabled) {
            best = std::move(closure);
            bestEnabled = count;
        }
        if (bestEnabled == 1) break;
    }
    return best;
}

std::string ProgressReduction::describe(const std::set<ProgressRef>& changed) const {
    std::string out;
    for (const ProgressRef& ref : changed) out += (out.empty() ? "" : ", ") + ref.name();
    return out;
}

}  // namespace latchkey::app
