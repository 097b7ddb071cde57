// Reading a level's sheet: the files are parsed (strict JSON, with the line of every value), their
// sections joined into one document, and the sections read in an order that knows the level's sizes
// before anything refers to a flag, hotspot, item, room or window.
#include "engine/sheet/level_sheet.h"

#include <algorithm>
#include <sstream>

#include "engine/sheet/parts.h"
#include "engine/sheet/table_check.h"
#include "platform/art_fields.h"
#include "platform/data_file.h"
#include "platform/store.h"

namespace latchkey::engine {

namespace {

constexpr int kMaxCount = 999;  // flags, hotspots, items, rooms of one level
// Where an item flies and how far the panel scrolls, in stage pixels: the stage is 800 x 480, and a
// number past this many (a dozen stages away) is never a place on it.
constexpr int kMaxCoordinate = 10000;
// The sheet's name of each arrow, in the order of kAllArrows.
const char* const kDirections[] = {"right", "left", "up", "down"};

// A key of an object keyed by numbers ("1".."N"); a fault at the value when it is no such number.
int numberKey(const std::string& key, const SheetNode& value, const char* what, int count) {
    int n = 0;
    const bool digits = !key.empty() && key.size() < 5 && key[0] != '0' &&
                        std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) n = std::stoi(key);
    if (!digits || n < 1 || n > count)
        value.fail(std::string("the key \"") + key + "\" is not a " + what + " of the level (1.." +
                   std::to_string(count) + ")");
    return n;
}

// A room's label as a key ("a3"): its number.
int roomKey(const std::string& key, const SheetNode& value, int rooms) {
    const bool shaped = key.size() > 1 && key[0] == 'a' && key[1] != '0' && key.size() < 5 &&
                        std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int room = shaped ? std::stoi(key.substr(1)) : 0;
    if (room < 1 || room > rooms)
        value.fail("the key \"" + key + "\" is not a room of the level (a1..a" + std::to_string(rooms) + ")");
    return room;
}

class SheetReader {
public:
    // `sizes` are those `doc` checks its references against; the reader fills them in first.
    SheetReader(const SheetNode& doc, SheetSizes& sizes, const std::map<std::string, ScriptHook>& hooks)
        : doc_(doc), sizes_(sizes), hooks_(hooks) {}

    LevelTables read() {
        doc_.keys({"level", "store", "walkthrough", "counts", "pieces", "initialComplete", "flight",
                   "scrollLowerBound", "sharedPieceHotspot", "glow", "glow2", "completion", "arrows", "rooms",
                   "windows", "rules", "puzzles", "scripts"});
        const SheetNode counts = doc_.at("counts");
        counts.keys({"flags", "hotspots", "items", "rooms"});
        t_ = LevelTables::sized(doc_.at("level").integer(1, kMaxCount), doc_.at("store").text(),
                                counts.at("flags").integer(0, kMaxCount), counts.at("hotspots").integer(0, kMaxCount),
                                counts.at("items").integer(0, kMaxCount), counts.at("rooms").integer(1, kMaxCount));
        if (t_.storeName.empty()) doc_.at("store").fail("the store needs a name");
        // The store names the save slot's file in the data folder: a path would reach outside it.
        if (!platform::StoreFolder::validName(t_.storeName))
            doc_.at("store").fail("the store \"" + t_.storeName +
                                  "\" is not a plain name (letters, digits, \"_\" and \"-\": it names the save slot's "
                                  "file)");
        if (const auto link = doc_.find("walkthrough")) {
            t_.walkthroughLink = link->text();
            if (t_.walkthroughLink.empty()) link->fail("the walkthrough needs a link");
        }
        sizes_ = {t_.flagCount, t_.hotspotCount, t_.itemCount, t_.roomCount, 0};
        if (const auto windows = doc_.find("windows")) sizes_.windows = static_cast<int>(windows->members().size());

        if (const auto pieces = doc_.find("pieces"))
            for (const auto& [key, value] : pieces->members())
                t_.piecesPerItem.at(numberKey(key, value, "item", t_.itemCount)) = value.integer(1, kMaxCount);
        if (const auto complete = doc_.find("initialComplete"))
            for (const SheetNode& k : complete->list()) t_.initialComplete.raise(k.hotspot());
        if (const auto flight = doc_.find("flight")) {
            flight->keys({"x", "y"});
            t_.flightX = inRange(flight->at("x"), -kMaxCoordinate, kMaxCoordinate);
            t_.flightY = inRange(flight->at("y"), -kMaxCoordinate, kMaxCoordinate);
        }
        if (const auto bound = doc_.find("scrollLowerBound"))
            t_.scrollLowerBound = inRange(*bound, -kMaxCoordinate, kMaxCoordinate);
        if (const auto shared = doc_.find("sharedPieceHotspot")) t_.sharedPieceHotspot = shared->hotspot();
        if (const auto glow = doc_.find("glow")) readGlow(*glow, t_.glow);
        if (const auto glow2 = doc_.find("glow2")) readGlow(*glow2, t_.glow2);

        completion();
        arrows();
        rooms();
        windows();
        if (const auto rules = doc_.find("rules")) t_.rules = readRules(*rules, t_.itemCount);
        scripts();
        return std::move(t_);
    }

private:
    // A highlight the puzzle widgets put on a piece; what is left out keeps its default.
    void readGlow(const SheetNode& node, platform::Glow& g) {
        node.keys({"color", "alpha", "blur", "strength", "quality"});
        if (const auto color = node.find("color")) {
            const auto parsed = platform::art::parseColor(color->text());
            if (!parsed) color->fail("\"" + color->text() + "\" is not a colour (\"#rgb\", \"#rrggbb\" or \"#rrggbbaa\")");
            g.color = *parsed;
        }
        if (const auto alpha = node.find("alpha")) g.alpha = inRange(*alpha, 0, 1);
        if (const auto blur = node.find("blur")) g.blurX = g.blurY = inRange(*blur, 0, 255);
        if (const auto strength = node.find("strength")) g.strength = inRange(*strength, 0, 255);
        if (const auto quality = node.find("quality")) g.quality = quality->integer(1, 15);
    }

    static double inRange(const SheetNode& node, int min, int max) {
        const double v = node.number();
        if (!(v >= min && v <= max)) {
            std::ostringstream shown;
            shown << v;
            node.fail("the number " + shown.str() + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        }
        return v;
    }

    void completion() {
        const SheetNode table = doc_.at("completion");
        t_.completion = Numbered<std::vector<FlagRef>>(t_.hotspotCount);
        FlagSet given(t_.hotspotCount);
        for (const auto& [key, value] : table.members()) {
            const int k = numberKey(key, value, "hotspot", t_.hotspotCount);
            for (const SheetNode& ref : value.list()) t_.completion.at(k).push_back(readFlagRef(ref, t_.piecesPerItem));
            given.raise(k);
        }
        for (int k = 1; k <= given.count(); ++k)
            if (!given.isSet(k))
                table.fail("hotspot " + std::to_string(k) + " has no completion (give [] for one never finished)");
    }

    void arrows() {
        const SheetNode table = doc_.at("arrows");
        t_.buttons = ByRoomFrame<ButtonRow>(t_.roomCount);
        t_.buttonLabels = ByRoomFrame<ButtonLabelRow>(t_.roomCount);
        for (const auto& [key, value] : table.members()) {
            const int frame = roomKey(key, value, t_.roomCount) + 1;
            value.keys({"right", "left", "up", "down"});
            for (const Arrow a : kAllArrows)
                if (const auto to = value.find(kDirections[static_cast<std::size_t>(a)])) {
                    std::string& label = t_.buttonLabels.at(frame)[a];
                    label = to->roomLabel();
                    if (label == key) to->fail("the arrow leads from " + key + " to " + key + " itself");
                    t_.buttons.at(frame)[a] = 1;
                }
        }
    }

    // A level whose rooms are not written yet gives none (the stubs of levels still being made).
    void rooms() {
        if (!doc_.has("rooms")) return;
        const SheetNode table = doc_.at("rooms");
        t_.rooms = Numbered<RoomTable>(t_.roomCount);
        FlagSet given(t_.roomCount);
        std::map<int, std::string> lyingIn;  // each loose item, by the room it lies in
        for (const auto& [key, value] : table.members()) {
            const int room = roomKey(key, value, t_.roomCount);
            value.keys({"hotspots", "setups", "items"});
            RoomTable& r = t_.rooms.at(room);
            const SheetNode range = value.at("hotspots");
            const std::vector<SheetNode> ends = range.list();
            if (!ends.empty() && ends.size() != 2)
                range.fail("a room's hotspots are [first, last], or [] for none");
            if (ends.size() == 2) {
                r.firstHotspot = ends[0].hotspot();
                r.lastHotspot = ends[1].hotspot();
                if (r.lastHotspot < r.firstHotspot) range.fail("the last hotspot comes before the first");
            }
            if (const auto setups = value.find("setups")) r.setups = setups->integers(1, kMaxCount);
            if (const auto items = value.find("items"))
                for (const SheetNode& entry : items->list()) {
                    const int item = entry.item();
                    if (const auto [it, fresh] = lyingIn.emplace(item, key); !fresh)
                        entry.fail("item " + std::to_string(item) + " lies loose in room " + it->second + " already");
                    r.roomItems.push_back(item);
                }
            given.raise(room);
        }
        for (int room = 1; room <= given.count(); ++room)
            if (!given.isSet(room)) table.fail("the room a" + std::to_string(room) + " is not described");
    }

    void windows() {
        const auto table = doc_.find("windows");
        if (!table) return;
        const auto members = table->members();
        for (std::size_t n = 1; n <= members.size(); ++n) {
            const auto& [key, value] = members[n - 1];
            if (numberKey(key, value, "window", static_cast<int>(members.size())) != static_cast<int>(n))
                value.fail("the windows are numbered 1, 2, ... in order; this one should be \"" + std::to_string(n) +
                           "\"");
            value.keys({"item", "usedUpWhen"});
            t_.windowItems.add(value.at("item").item());
            WindowConsumption c;
            for (const SheetNode& entry : value.at("usedUpWhen").list()) {
                if (entry.json().is_string()) {
                    if (entry.text() != "never") entry.fail("expected \"never\" or {\"item\": I, \"piece\": P}");
                    c.consumeKinds.push_back(1);
                    c.consumeRefs.emplace_back(0);
                    continue;
                }
                entry.keys({"item", "piece"});
                const int item = entry.at("item").item();
                if (const auto piece = entry.find("piece")) {
                    const int pieces = t_.piecesOf(item);
                    c.consumeKinds.push_back(2);
                    c.consumeRefs.emplace_back(std::to_string(item) + "_" + std::to_string(piece->integer(1, pieces)));
                } else {
                    c.consumeKinds.push_back(0);
                    c.consumeRefs.emplace_back(item);
                }
            }
            t_.windowConsumption.add(std::move(c));
        }
    }

    void scripts() {
        ScriptNames names;
        names.hooks = hooks_;
        names.piecesPerItem = &t_.piecesPerItem;
        if (const auto puzzles = doc_.find("puzzles"))
            for (const auto& [name, entry] : puzzles->members()) {
                entry.keys({"kind", "data"});
                names.puzzles[name] = readWidget(entry.at("kind"), entry.at("data"));
            }
        if (const auto scripts = doc_.find("scripts")) t_.scripts = readScripts(*scripts, names);
        t_.scripts.hooks = hooks_;
    }

    const SheetNode& doc_;
    SheetSizes& sizes_;
    const std::map<std::string, ScriptHook>& hooks_;
    LevelTables t_;
};

// The line a fault's pointer stands on in its file: its own, or that of the nearest value around it.
int lineOf(const platform::art::JsonLines& lines, std::string pointer) {
    while (true) {
        if (const auto it = lines.find(pointer); it != lines.end()) return it->second;
        const auto cut = pointer.rfind('/');
        if (cut == std::string::npos) return 1;
        pointer.resize(cut);
    }
}

}  // namespace

LevelSheetResult readLevelSheet(const std::vector<SheetFile>& files, const std::map<std::string, ScriptHook>& hooks) {
    if (files.empty()) return {std::nullopt, "level sheet: no sheet files (*.json)"};
    // The sections of all files make one document; each section belongs to the file that gives it.
    SheetJson doc = SheetJson::object();
    std::map<std::string, std::size_t> owner;
    std::vector<platform::art::JsonLines> lines(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        auto parsed = platform::art::readJson(files[f].text, &lines[f]);
        if (parsed.error)
            return {std::nullopt, files[f].name + ": line " + std::to_string(parsed.error->line) + ", column " +
                                      std::to_string(parsed.error->column) + ": " + parsed.error->message};
        if (!parsed.value.is_object()) return {std::nullopt, files[f].name + ": line 1: a sheet file is an object"};
        for (auto& [key, value] : parsed.value.items()) {
            if (key == "note") continue;  // each file's own
            if (owner.count(key))
                return {std::nullopt, files[f].name + ": line " + std::to_string(lineOf(lines[f], "/" + key)) +
                                          ": the section \"" + key + "\" is given in " + files[owner[key]].name +
                                          " too"};
            owner[key] = f;
            doc[key] = std::move(value);
        }
    }
    SheetSizes sizes;
    const SheetNode root(doc, "", sizes);
    try {
        LevelSheetResult result{SheetReader(root, sizes, hooks).read(), {}};
        const std::vector<std::string> faults = validateTables(*result.tables);
        if (!faults.empty()) return {std::nullopt, files.front().name + ": the tables do not hold together: " + faults.front()};
        return result;
    } catch (const SheetFault& fault) {
        // A fault of the whole sheet (a section missing) has the empty pointer: it is told against
        // the first file.
        const std::string section =
            fault.pointer.empty() ? std::string() : fault.pointer.substr(1, fault.pointer.find('/', 1) - 1);
        const auto it = owner.find(section);
        const std::size_t f = it == owner.end() ? 0 : it->second;
        const std::string element = fault.pointer.empty() ? "the sheet" : fault.pointer;
        return {std::nullopt, files[f].name + ": line " + std::to_string(lineOf(lines[f], fault.pointer)) + ": " +
                                  element + ": " + fault.message};
    }
}

LevelSheetResult loadLevelFolder(const std::filesystem::path& dir, const std::map<std::string, ScriptHook>& hooks) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {std::nullopt, dir.generic_string() + ": not a folder"};
    std::vector<fs::path> paths;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") paths.push_back(it->path());
    if (ec) return {std::nullopt, dir.generic_string() + ": cannot read the folder: " + ec.message()};
    std::sort(paths.begin(), paths.end());
    // Read as art is: only regular files (a FIFO is never waited on, a device never read without end),
    // and no more than the cap, for each file and for the sheet as a whole.
    std::vector<SheetFile> files;
    std::size_t total = 0;
    for (const fs::path& path : paths) {
        std::string text;
        if (auto refusal = platform::readDataFile(path, kMaxSheetFileBytes, text)) return {std::nullopt, *refusal};
        total += text.size();
        if (total > kMaxSheetFileBytes)
            return {std::nullopt, dir.generic_string() + ": the sheet's files hold more than " +
                                      std::to_string(kMaxSheetFileBytes >> 20) + " MB"};
        files.push_back({path.generic_string(), std::move(text)});
    }
    if (files.empty()) return {std::nullopt, dir.generic_string() + ": no sheet files (*.json)"};
    return readLevelSheet(files, hooks);
}

}  // namespace latchkey::engine
