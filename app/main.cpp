// The latchkey program: the game in a window, or headless on a scenario file. Nothing escapes main:
// every failure ends as one "latchkey: ..." line and exit status 2.
#include <exception>
#include <iostream>

#include "app/desktop.h"
#include "app/headless.h"
#include "app/options.h"
#include "shell/game.h"

namespace latchkey::app {

// The session makes the game through makeGame, which app/make_game.cpp defines in a library that
// comes before the session's on the link line. This reference from the program itself is what
// brings that composition root into the binary (test programs that host test levels give their own).
extern std::unique_ptr<Game> (*const kProgramGame)(const platform::Services&);
std::unique_ptr<Game> (*const kProgramGame)(const platform::Services&) = &makeGame;

}  // namespace latchkey::app

int main(int argc, char** argv) {
    using namespace latchkey;
    using namespace latchkey::app;
    try {
        const ParsedOptions parsed = parseOptions(argc, argv);
        if (!parsed.options) {
            std::cerr << "latchkey: " << parsed.error << '\n' << usageLine() << '\n';
            return 2;
        }
        const Options& options = *parsed.options;
        if (options.help) {
            std::cout << helpText();
            return 0;
        }
        return options.headless ? runHeadless(options) : runDesktop(options);
    } catch (const std::exception& error) {
        std::cerr << "latchkey: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "latchkey: an unexpected failure\n";
    }
    return 2;
}
