// Reads one symbol body (its frames, labels and elements) into a Symbol. The body does not know the
// rest of the library: the symbols its clips name and the templates it uses are resolved through
// SymbolLinks, which the library builder provides.
#pragma once

#include <string>

#include "platform/art_json.h"
#include "platform/art_values.h"
#include "platform/symbol.h"

namespace latchkey::platform::art {

// The largest frame count a symbol may have.
inline constexpr int kMaxFrames = 100000;
// The largest font size a text may have, in stage pixels: the stage's height.
inline constexpr int kMaxTextSize = 480;

class SymbolLinks {
public:
    virtual ~SymbolLinks() = default;
    // Checks that `name` is a symbol that can be placed here (it exists and does not contain the
    // symbol being read) and returns it.
    virtual std::string clipSymbol(const std::string& name) = 0;
    // Instantiates template `name` with `args` and returns the name of the symbol it makes.
    virtual std::string useTemplate(const std::string& name, const Json& args) = 0;
};

// Fills frameCount, labels, autoplay and elements of `out` from `body`, substituting the names of
// `scope`. Throws Fault on broken art (the message names the element), Refusal from linked symbols.
void readSymbolBody(const Json& body, const Scope& scope, SymbolLinks& links, Symbol& out);

}  // namespace latchkey::platform::art
