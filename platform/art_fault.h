// How the art loader's parts report what is wrong. A part that finds a fault throws a Fault with what
// it saw; each layer above catches it and puts in front where it was (the element, the symbol, the
// file), so the message that reaches the game names all three.
#pragma once

#include <string>
#include <string_view>

namespace latchkey::platform::art {

// A fault still missing the place where it was found.
struct Fault {
    std::string message;
};

// A finished message ("FILE: symbol NAME: what is wrong"); no layer adds to it.
struct Refusal {
    std::string message;
};

inline std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace latchkey::platform::art
