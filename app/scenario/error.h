// A script error: a line of a scenario that cannot be run as written (unknown command, bad or missing
// argument, a path that does not resolve, a query that cannot be answered). The runner reports it as
// "FILE:LINE: <what>" and ends the run with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace latchkey::app {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace latchkey::app
