// The footprint of each part of a level, from its scene scripts, item-use rules, puzzles, windows and
// completion conditions.
#include "engine/progress/footprint.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <variant>

#include "engine/widgets/puzzle_widget.h"

namespace latchkey::engine {
namespace {

using Kind = ProgressRef::Kind;

ProgressRef flagRef(int f) { return {Kind::Flag, f, 0}; }
ProgressRef heldRef(int item) { return {Kind::Held, item, 0}; }
ProgressRef completeRef(int hotspot) { return {Kind::Complete, hotspot, 0}; }

class Builder {
public:
    explicit Builder(const LevelTables& tables) : t_(tables) {}

    LevelFootprint build() {
        for (const auto& [k, script] : t_.scripts.hotspots) hotspot(k, script);
        for (const auto& [k, script] : t_.scripts.roomClips) clipScript(clipPart(k), script);
        for (const auto& [n, script] : t_.scripts.windows) clipScript(windowPart(n), script);
        for (int h = 1; h <= t_.hotspotCount; ++h) completion(h);
        windows();
        rules();
        looseItems();
        crossNames();
        // Whether a drop does anything depends on what its target shows; what it sets, the target reads.
        for (PartFootprint& drop : out_.parts) {
            if (drop.on < 0) continue;
            // Items held are the drop's own business: the target shows its flags, not the panel.
            PartFootprint& target = part(drop.on);
            auto notHeld = [](const ProgressRef& ref) { return ref.kind != Kind::Held; };
            for (const auto* from : {&target.reads, &target.writes})
                for (const ProgressRef& ref : *from)
                    if (notHeld(ref)) drop.reads.insert(ref);
            for (const ProgressRef& ref : drop.writes)
                if (notHeld(ref)) target.reads.insert(ref);
        }
        // A step that meets a hotspot's completion condition may finish it on the way.
        for (int h = 1; h <= t_.hotspotCount; ++h) {
            const auto* refs = t_.completion.find(h);
            if (!refs) continue;
            for (PartFootprint& part : out_.parts)
                for (const FlagRef& ref : *refs)
                    if (part.writes.count(refOf(ref))) part.writes.insert(completeRef(h));
        }
        for (PartFootprint& part : out_.parts) part.reads.insert(part.writes.begin(), part.writes.end());
        return std::move(out_);
    }

private:
    int clipPart(int k) { return partNamed(clips_, k, "m"); }
    int windowPart(int n) { return partNamed(windows_, n, "window "); }
    int partNamed(std::map<int, int>& index, int k, const std::string& prefix) {
        const auto [it, added] = index.emplace(k, static_cast<int>(out_.parts.size()));
        if (added) out_.parts.push_back({prefix + std::to_string(k), {}, {}, false, 0, -1});
        return it->second;
    }
    PartFootprint& part(int p) { return out_.parts[static_cast<std::size_t>(p)]; }

    // A flag as a flag, a piece of an item as that piece taken.
    static ProgressRef refOf(const FlagRef& ref) {
        return ref.kind == FlagRef::Kind::Flag ? flagRef(ref.number) : ProgressRef{Kind::Taken, ref.number, ref.piece};
    }
    void read(int p, const FlagRef& ref) { part(p).reads.insert(refOf(ref)); }
    void readTaken(int p, int item) {
        for (int piece = 1; piece <= t_.piecesOf(item); ++piece) part(p).reads.insert({Kind::Taken, item, piece});
    }
    void offer(int p, int item, const std::vector<int>& pieces) {
        for (int piece = 1; piece <= t_.piecesOf(item); ++piece)
            if (pieces.empty() || std::find(pieces.begin(), pieces.end(), piece) != pieces.end())
                part(p).writes.insert({Kind::Taken, item, piece});
        readTaken(p, item);
        part(p).writes.insert(heldRef(item));
    }
    void useUp(int p, int item) { part(p).writes.insert(heldRef(item)); }

    void steps(int p, const Steps& list) {
        // A hook run with the level's end cannot matter to any other step: after the end there are none.
        const bool ends = std::any_of(list.begin(), list.end(), [](const Step& s) { return s.op == Op::LevelEnd; });
        for (const Step& s : list)
            if (!(ends && s.op == Op::Hook)) step(p, s);
    }
    void step(int p, const Step& s) {
        for (const FlagRef& ref : s.cond.refs) read(p, ref);
        if (!s.name.empty()) named_.emplace_back(p, s.name);
        switch (s.op) {
            case Op::SetFlag: part(p).writes.insert(flagRef(s.number)); break;
            case Op::ClearComplete:
                part(p).writes.insert(completeRef(s.number));
                out_.reopened.insert(s.number);
                break;
            case Op::Offer:
                for (int item : s.items) offer(p, item, {});
                break;
            case Op::OfferPieces:
                for (std::size_t i = 0; i < s.items.size(); ++i)
                    offer(p, s.items[i], i < s.pieces.size() ? s.pieces[i] : std::vector<int>{});
                break;
            case Op::HideTaken:
                for (int item : s.items) readTaken(p, item);
                break;
            case Op::Splice: useUp(p, s.number); break;
            case Op::Widget: widget(p, s); break;
            // Arming a room's hotspots again or setting the room up again does what entering the
            // room does, on the values as they are: no value of its own read or written.
            // The level's end: after it nothing else can be done, which a search asks of the
            // steps to it apart from the others.
            case Op::LevelEnd:
            case Op::MarkLevelComplete:
            case Op::ResultPage: part(p).writes.insert(ProgressRef::levelEnd()); break;
            case Op::Hook: part(p).everything = true; break;
            default: break;
        }
        steps(p, s.body);
        steps(p, s.orElse);
    }
    void widget(int p, const Step& s) {
        WidgetRefs refs;
        if (!s.widget || !s.widget->progressRefs(refs)) {
            part(p).everything = true;
            return;
        }
        for (int f : refs.flagsRead) part(p).reads.insert(flagRef(f));
        for (int f : refs.flagsSet) part(p).writes.insert(flagRef(f));
        for (int item : refs.itemsUsed) useUp(p, item);
    }
    void clipScript(int p, const ClipScript& script) {
        for (const auto& [label, list] : script.states) steps(p, list);
    }
    void hotspot(int k, const HotspotScript& script) {
        const int p = clipPart(k);
        steps(p, script.closed);
        clipScript(p, script.closeup);
        clipScript(p, script.picture);
        clipScript(p, script.room);
        for (const auto& [name, parts] : script.parts) clipScript(p, parts);
    }
    // A hotspot opens while it is not finished, and is finished on leaving it once its condition holds.
    void completion(int h) {
        const int p = clipPart(h);
        part(p).reads.insert(completeRef(h));
        part(p).writes.insert(completeRef(h));
        if (const auto* refs = t_.completion.find(h))
            for (const FlagRef& ref : *refs) read(p, ref);
    }
    // A window opens from its item in the panel, and takes the item away once what it holds is taken.
    void windows() {
        for (int n = 1; n <= t_.windowCount(); ++n) {
            const int p = windowPart(n);
            const int item = t_.windowItems.at(n);
            part(p).reads.insert(heldRef(item));
            part(p).needsItem = item;
            part(p).writes.insert({Kind::LeftOpen, n, 0});
            const WindowConsumption* use = t_.windowConsumption.find(n);
            if (!use || use->consumeRefs.empty()) continue;
            useUp(p, item);
            for (const RuleAtom& atom : use->consumeRefs) {
                if (const int* number = std::get_if<int>(&atom); number && *number > 0) {
                    readTaken(p, *number);
                } else if (const auto* text = std::get_if<std::string>(&atom)) {
                    // "item_piece"
                    const auto bar = text->find('_');
                    if (bar != std::string::npos) readTaken(p, std::atoi(text->substr(0, bar).c_str()));
                }
            }
            consumedBy_.emplace_back(p, item);
        }
    }
    // An item dropped on a part is read and may be used up; what the rule sets is written there.
    void rules() {
        for (int item = 1; item <= t_.rules.count(); ++item) {
            const RuleReading reading = readRule(t_.rules.at(item));
            const RuleNames names = namesOf(reading.rule);
            const std::vector<int>& flags = names.flags;
            std::vector<int> targets = names.clips;
            const std::vector<int>& windowTargets = names.windows;
            // A shared piece goes into the one close-up the level names for it.
            if (std::holds_alternative<SharedPieceRule>(reading.rule)) targets.push_back(t_.sharedPieceHotspot);
            std::vector<int> on;
            for (int k : targets) on.push_back(clipPart(k));
            for (int n : windowTargets) on.push_back(windowPart(n));
            for (int target : on) {
                // Alternatives on one target are one drop: the target's state picks between them.
                int p = out_.partOfDrop(item, target);
                if (p < 0) {
                    p = static_cast<int>(out_.parts.size());
                    out_.parts.push_back({"item " + std::to_string(item) + " on " + part(target).name, {}, {}, false,
                                          item, target});
                }
                part(p).reads.insert(heldRef(item));
                useUp(p, item);
                for (int f : flags)
                    if (f > 0) part(p).writes.insert(flagRef(f));
            }
        }
        // Taking what a window's item holds uses the item up, wherever it is taken.
        for (const auto& [window, item] : consumedBy_)
            for (PartFootprint& each : out_.parts)
                for (const ProgressRef& ref : part(window).reads)
                    if (ref.kind == Kind::Taken && each.writes.count(ref)) each.writes.insert(heldRef(item));
    }
    void looseItems() {
        for (const RoomTable& room : t_.rooms)
            for (int item : room.roomItems) offer(partNamed(loose_, item, "item "), item, {});
    }
    // A script that shows, hides or runs steps on another part's clips (a lamp lit from the fuse box,
    // an item shown from under a rug) makes what that part offers depend on what this one reads.
    void crossNames() {
        for (const auto& [p, path] : named_) {
            for (const int q : out_.partsAlong(path)) {
                if (q == p) continue;
                part(q).reads.insert(part(p).reads.begin(), part(p).reads.end());
                part(q).reads.insert(part(p).writes.begin(), part(p).writes.end());
            }
        }
    }
    const LevelTables& t_;
    LevelFootprint out_;
    std::vector<std::pair<int, std::string>> named_;
    std::map<int, int> clips_;
    std::map<int, int> windows_;
    std::map<int, int> loose_;
    std::vector<std::pair<int, int>> consumedBy_;  // window part, its item
};

}  // namespace

std::string ProgressRef::name() const {
    switch (kind) {
        case Kind::Flag: return number == 0 ? "the level's end" : "flag " + std::to_string(number);
        case Kind::Taken: return "item " + std::to_string(number) + " piece " + std::to_string(piece) + " taken";
        case Kind::Held: return "item " + std::to_string(number) + " held";
        case Kind::Complete: return "hotspot " + std::to_string(number) + " finished";
        case Kind::LeftOpen: return "window " + std::to_string(number) + " left open";
    }
    return {};
}

int LevelFootprint::partOfClip(int clip) const {
    const std::string name = "m" + std::to_string(clip);
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (parts[p].name == name) return static_cast<int>(p);
    return -1;
}

int LevelFootprint::partOfWindow(int window) const {
    const std::string name = "window " + std::to_string(window);
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (parts[p].name == name) return static_cast<int>(p);
    return -1;
}

int LevelFootprint::partOfLooseItem(int item) const {
    const std::string name = "item " + std::to_string(item);
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (parts[p].name == name) return static_cast<int>(p);
    return -1;
}

std::vector<int> LevelFootprint::partsAlong(const std::string& path) const {
    std::vector<int> found;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        // The number right after the prefix, -1 when the segment does not start so.
        auto numberAfter = [&](const std::string& prefix) {
            if (segment.rfind(prefix, 0) != 0) return -1;
            std::size_t digits = prefix.size();
            while (digits < segment.size() && std::isdigit(static_cast<unsigned char>(segment[digits]))) ++digits;
            return digits > prefix.size() ? std::atoi(segment.substr(prefix.size(), digits - prefix.size()).c_str()) : -1;
        };
        int part = -1;
        if (const int item = numberAfter("obj"); item > 0) part = partOfLooseItem(item);
        else if (const int window = numberAfter("in_"); window > 0) part = partOfWindow(window);
        else if (const int clip = numberAfter("m"); clip > 0) part = partOfClip(clip);
        if (part >= 0) found.push_back(part);
        start = end + 1;
    }
    return found;
}

int LevelFootprint::partOfDrop(int item, int target) const {
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (parts[p].on == target && parts[p].needsItem == item) return static_cast<int>(p);
    return -1;
}

LevelFootprint footprintOf(const LevelTables& tables) { return Builder(tables).build(); }

}  // namespace latchkey::engine
