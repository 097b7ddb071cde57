// Fuzz target: the text of a scenario, split into lines and words as the runner splits them, each word's
// number read and each line written again as an error message would show it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/scenario/error.h"
#include "app/scenario/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace latchkey::app;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            const auto words = splitLine(line);
            for (const Word& word : words) {
                parseInteger(word.text);
                quotedWord(word.text);
            }
            joinWords(words);
        } catch (const ScriptError&) {
        }
    }
    return 0;
}
