// The latchkey program: the game in a window, or headless on a scenario file. Nothing escapes main:
// every failure ends as one "latchkey: ..." line and exit status 2.
#include <exception>
#include <iostream>

#include "app/desktop/desktop.h"
#include "app/scenario/headless.h"
#include "app/monkey/monkey.h"
#include "app/options.h"
#include "app/solver/solver.h"

int main(int argc, char** argv) {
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
        if (options.solveLevel) return runSolver(options, std::cout, std::cerr);
        if (options.monkeySeed) return runMonkey(options, std::cout, std::cerr);
        return options.headless ? runHeadless(options) : runDesktop(options);
    } catch (const std::exception& error) {
        std::cerr << "latchkey: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "latchkey: an unexpected failure\n";
    }
    return 2;
}
