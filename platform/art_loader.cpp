// The art loader's front: reads the files of the art folder, checks each file's top level (main
// symbol, sounds, templates, symbols) and the names shared by all files, then has the library
// builder make the symbols. The first fault found refuses the whole art with one message.
#include "platform/art_loader.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/art_fault.h"
#include "platform/art_fields.h"
#include "platform/art_json.h"
#include "platform/art_library.h"
#include "platform/art_values.h"
#include "platform/data_file.h"

namespace latchkey::platform {
namespace {

using art::Fault;
using art::inQuotes;
using art::Json;
using art::Refusal;

// One instance lives through a whole load and is handed to each file in turn, which is how a name
// or a "main" repeated in a second file is noticed.
struct Collected {
    art::ArtCatalogue catalogue;
    // Kept only for the "already defined in" message; templates and symbols carry their file in
    // their own entries.
    std::map<std::string, std::string, std::less<>> soundFiles;  // sound -> file
    std::string mainSymbol;
    // Empty means no file has given "main" yet: the duplicate check and the final check both test
    // this, not `mainSymbol`.
    std::string mainFile;
};

// Symbol, template and sound names: generated symbols are named "Template(args)", so parentheses
// are kept for them.
void checkEntryName(const std::string& name) {
    if (name.empty()) throw Fault{"a name is empty"};
    if (name.find_first_of("()") != std::string::npos) throw Fault{"the name may not hold parentheses"};
}

SoundDef readSound(const std::string& name, const Json& raw) {
    if (!raw.is_object()) throw Fault{"a sound must be an object"};
    // Resolved first, so the key check and the range checks below see the final values.
    const Json value = art::resolve(raw, art::Scope());
    art::checkKeys(value, {"frequency", "durationMs", "volume"}, "for a sound");
    SoundDef sound;
    sound.name = name;
    // A field that is absent leaves the default of `SoundDef` in place; this holds for all three.
    if (const Json* frequency = art::field(value, "frequency")) {
        sound.frequency = art::readNumber(*frequency, "frequency");
        if (sound.frequency <= 0) throw Fault{"\"frequency\" must be more than 0"};
    }
    if (const Json* duration = art::field(value, "durationMs")) {
        sound.durationMs = art::readWhole(*duration, "durationMs", 1, 60000);
    }
    if (const Json* volume = art::field(value, "volume")) {
        sound.volume = art::readNumber(*volume, "volume");
        // Both ends are allowed: 0 and 1 pass, 1.5 is refused.
        if (sound.volume < 0 || sound.volume > 1) throw Fault{"\"volume\" must be from 0 to 1"};
    }
    return sound;
}

// Takes the template's body out of `raw`: the file's parsed text is not kept.
art::TemplateEntry readTemplate(const std::string& name, const std::string& file, Json& raw) {
    if (!raw.is_object()) throw Fault{"a template must be an object {\"params\", \"symbol\"}"};
    art::checkKeys(raw, {"params", "symbol"}, "for a template");
    // `params` starts as an empty object, so a template without "params" still gives the library
    // builder an object to fill and walk.
    art::TemplateEntry entry{name, file, Json::object(), Json()};
    if (const Json* params = art::field(raw, "params")) {
        if (!params->is_object()) throw Fault{"\"params\" must be an object {parameter: default}"};
        for (const auto& [param, fallback] : params->items()) {
            if (!art::isName(param)) {
                throw Fault{"parameter " + inQuotes(param) + " is not a name (letters, digits and _)"};
            }
            // Each default is resolved in an empty scope of its own, so it cannot refer to another
            // parameter. The library builder puts arguments through `canonical` too and compares
            // them with these defaults to decide what a generated name shows, so both sides need
            // the same form.
            entry.params[param] = art::canonical(art::resolve(fallback, art::Scope()));
        }
    }
    const auto body = raw.find("symbol");
    if (body == raw.end()) throw Fault{"a template needs \"symbol\""};
    if (!body->is_object()) throw Fault{"\"symbol\" must be an object"};
    // Moved last, after every check, because `raw` no longer holds the body afterwards.
    entry.body = std::move(*body);
    return entry;
}

// Faults found here are file-level unless they name a sound, template or symbol themselves. The
// templates' and symbols' bodies are moved out of `root` into the catalogue, not copied.
void collectFile(const std::string& file, Json& root, Collected& out, ArtLibrary& library) {
    if (!root.is_object()) throw Refusal{file + ": the top level must be an object"};
    try {
        art::checkKeys(root, {"main", "sounds", "templates", "symbols"}, "at the top level");
        // Checked before any section is walked, so the loops below can take each one as an object
        // of named entries.
        for (const char* section : {"sounds", "templates", "symbols"}) {
            if (const Json* value = art::field(root, section); value && !value->is_object()) {
                throw Fault{inQuotes(section) + " must be an object {name: ...}"};
            }
        }
        if (const Json* main = art::field(root, "main")) {
            const std::string name = art::readString(*main, "main");
            // Holds across files as well: the file that comes later in the sorted order is the one
            // refused.
            if (!out.mainFile.empty()) throw Fault{"\"main\" is already given in " + out.mainFile};
            out.mainSymbol = name;
            out.mainFile = file;
        }
    } catch (const Fault& fault) {
        throw Refusal{file + ": " + fault.message};
    }

    // Stands in for an absent section, so its loop runs zero times and `root` gains no key. It is
    // declared outside the lambda because the lambda returns a reference to it.
    Json empty = Json::object();
    auto section = [&](const char* key) -> Json& {
        const auto value = root.find(key);
        return value == root.end() ? empty : *value;
    };

    for (const auto& [name, raw] : section("sounds").items()) {
        // A Fault says only what is wrong; the catch adds where. A volume of 1.5 for sound beep in
        // ui.json becomes: ui.json: sound beep: "volume" must be from 0 to 1.
        try {
            checkEntryName(name);
            // Looks among sounds only, so a sound may share its name with a symbol or a template.
            if (auto it = out.soundFiles.find(name); it != out.soundFiles.end()) {
                throw Fault{"already defined in " + it->second};
            }
            library.sounds[name] = readSound(name, raw);
            out.soundFiles[name] = file;
        } catch (const Fault& fault) {
            throw Refusal{file + ": sound " + name + ": " + fault.message};
        }
    }
    for (const auto& [name, raw] : section("templates").items()) {
        try {
            checkEntryName(name);
            if (auto it = out.catalogue.templates.find(name); it != out.catalogue.templates.end()) {
                throw Fault{"already defined in " + it->second.file};
            }
            // `raw` refers to the element inside `root` itself, which is what lets `readTemplate`
            // move the body out.
            out.catalogue.templates[name] = readTemplate(name, file, raw);
            // Queued only once the entry is stored: the library builder looks up each queued name
            // without checking that it was found.
            out.catalogue.order.push_back({true, name});
        } catch (const Fault& fault) {
            throw Refusal{file + ": template " + name + ": " + fault.message};
        }
    }
    for (const auto& [name, raw] : section("symbols").items()) {
        try {
            checkEntryName(name);
            if (auto it = out.catalogue.symbols.find(name); it != out.catalogue.symbols.end()) {
                throw Fault{"already defined in " + it->second.file};
            }
            // Nothing more of the body is checked here. What it names may stand in a file not yet
            // collected, so the rest waits for `buildSymbols`.
            if (!raw.is_object()) throw Fault{"a symbol must be an object"};
            out.catalogue.symbols[name] = art::SymbolEntry{name, file, std::move(raw)};
            out.catalogue.order.push_back({false, name});
        } catch (const Fault& fault) {
            throw Refusal{file + ": symbol " + name + ": " + fault.message};
        }
    }
}

ArtLoadResult refuse(std::string message) {
    return {nullptr, std::move(message)};
}

// `where` names the art as a whole, for faults that belong to no file.
ArtLoadResult loadSources(std::vector<ArtSource> sources, const std::string& where, const ArtValues& given) {
    if (sources.empty()) return refuse(where + ": no art files (*.json)");
    // Makes the result independent of the order the caller lists files in. If a.json and z.json
    // both define sound beep, z.json is always the one refused, with "already defined in a.json".
    // Equal names keep the order given.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const ArtSource& a, const ArtSource& b) { return a.fileName < b.fileName; });
    auto library = std::make_shared<ArtLibrary>();
    Collected collected;
    try {
        for (const ArtSource& source : sources) {
            auto parsed = art::readJson(source.text);
            if (parsed.error) {
                return refuse(source.fileName + ": line " + std::to_string(parsed.error->line) + ", column " +
                              std::to_string(parsed.error->column) + ": " + parsed.error->message);
            }
            collectFile(source.fileName, parsed.value, collected, *library);
        }
        // Can be judged only after the last file, since any of them may give "main".
        if (collected.mainFile.empty()) return refuse(where + ": no file names the main symbol (\"main\")");
        // A template of that name does not count; "main" must be an entry under "symbols".
        if (!collected.catalogue.symbols.contains(collected.mainSymbol)) {
            return refuse(collected.mainFile + ": \"main\" names no symbol: " + inQuotes(collected.mainSymbol));
        }
        // Runs after all files are collected, so a symbol may use one from a later file. If it
        // throws, the partly filled library is dropped and the caller gets null.
        art::buildSymbols(collected.catalogue, given, *library);
    } catch (const Refusal& refusal) {
        return refuse(refusal.message);
    }
    library->mainSymbol = collected.mainSymbol;
    return {library, {}};
}

}  // namespace

ArtLoadResult loadArtSources(const std::vector<ArtSource>& sources, const ArtValues& given) {
    // `loadSources` takes its list by value and sorts that copy, so the caller's order is
    // untouched.
    return loadSources(sources, "art", given);
}

namespace {

// Appends the *.json files under `dir` to `sources`, in path order; the refusal when the folder or a
// file cannot be read.
std::optional<std::string> readFolder(const std::filesystem::path& dir, std::vector<ArtSource>& sources) {
    namespace fs = std::filesystem;
    const std::string where = dir.generic_string();
    std::error_code ec;
    // The `error_code` overload does not throw: a missing folder or a failed query also yields
    // false and ends here.
    if (!fs::is_directory(dir, ec)) return where + ": not a folder";

    std::vector<fs::path> files;
    // With the default options a subfolder that denies access is an error, not skipped.
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) return where + ": cannot read the folder: " + ec.message();
    for (; it != end; it.increment(ec)) {
        if (ec) return where + ": cannot read the folder: " + ec.message();
        const fs::path& path = it->path();
        std::error_code kindError;
        // The match is case-sensitive, so x.JSON is left out. A folder named x.json is not listed,
        // but its contents are still visited. If the kind cannot be told, the path stays listed
        // and reading it decides.
        if (path.extension() == ".json" && !it->is_directory(kindError)) files.push_back(path);
    }
    // A failed `increment` sets the iterator to the end, which stops the loop; without this check
    // a partial list would load as if complete.
    if (ec) return where + ": cannot read the folder: " + ec.message();
    // Directory iteration has no specified order; sorting makes the first unreadable file reported
    // the same on each run.
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        const std::string name = path.generic_string();
        std::string text;
        if (auto refusal = readDataFile(path, kMaxArtFileBytes, text)) return refusal;
        sources.push_back({name, std::move(text)});
    }
    return std::nullopt;
}

}  // namespace

ArtLoadResult loadArtFolder(const std::filesystem::path& dir, const ArtValues& given) {
    return loadArtFolders({dir}, given);
}

ArtLoadResult loadArtFolders(const std::vector<std::filesystem::path>& dirs, const ArtValues& given) {
    std::vector<ArtSource> sources;
    std::string where;
    for (const auto& dir : dirs) {
        // One unreadable folder refuses the whole load, even if the others are fine.
        if (auto refusal = readFolder(dir, sources)) return refuse(*refusal);
        where += (where.empty() ? "" : " + ") + dir.generic_string();
    }
    // Two folders read as "game + test" in messages about the art as a whole; an empty list falls
    // back to "art" and is then refused for having no files.
    return loadSources(std::move(sources), where.empty() ? "art" : where, given);
}

}  // namespace latchkey::platform
