// Turns the symbols and templates collected from all art files into loaded symbols: named symbols,
// named template instantiations and the symbols that "use" elements generate, with the checks that
// need the whole library (unknown names, a symbol that contains itself).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/art_json.h"
#include "platform/symbol.h"

namespace latchkey::platform::art {

struct TemplateEntry {
    std::string name;
    std::string file;
    Json params;  // parameter -> default, in the order written
    Json body;    // the symbol body that uses the parameters
};

struct SymbolEntry {
    std::string name;
    std::string file;
    Json body;  // a symbol body, or {"template": ..., "args": ...}
};

struct ArtCatalogue {
    std::map<std::string, TemplateEntry, std::less<>> templates;
    std::map<std::string, SymbolEntry, std::less<>> symbols;
    // What to build, in the order of the files: each file's templates, then its symbols.
    struct Task {
        bool isTemplate = false;
        std::string name;
    };
    std::vector<Task> order;
};

// Builds every named symbol into `library.symbols`, and checks every template by instantiating it
// with its defaults; the `given` values are in sight everywhere. Throws Refusal with the message for
// the game. A named symbol's body is emptied in `catalogue` once the symbol is built.
void buildSymbols(ArtCatalogue& catalogue, const std::map<std::string, double, std::less<>>& given,
                  ArtLibrary& library);

}  // namespace latchkey::platform::art
