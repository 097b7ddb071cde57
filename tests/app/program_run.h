// Runs the latchkey program as a child process for the end-to-end tests of its command line and its
// headless runner: arguments, working folder and extra environment in; exit status, standard output
// and standard error out. A child can also be driven line by line through its standard input.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace latchkey::app::testing {

struct ProgramResult {
    int status = -1;  // the exit status; 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

struct ProgramSpec {
    std::vector<std::string> args;  // after the program's name
    std::filesystem::path workDir;  // empty: the test's own
    std::vector<std::string> env;   // "NAME=value" entries added to (or replacing) the test's environment;
                                    // a bare "NAME" takes NAME out of it
};

class ChildProgram {
public:
    explicit ChildProgram(const ProgramSpec& run);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    void write(std::string_view text);
    void closeInput();
    // The next line of standard output (without its newline), or absent when the output ends or none
    // comes within `timeoutMs` (a guard against a test that would hang, not a pause).
    std::optional<std::string> readLine(int timeoutMs);
    // Closes standard input, reads both outputs to their end and waits for the exit.
    ProgramResult finish();
    // Ends the child at once with SIGKILL, as a phone ends an app, and waits for it to go.
    void killNow();
    // The child's process id (for names it makes after it), -1 once it has gone.
    int pid() const { return pid_; }

private:
    // Reads what is there from both outputs; false once both have ended or nothing came in time.
    bool pump(int timeoutMs);

    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errBuffer_;
};

ProgramResult runProgram(const ProgramSpec& run, std::string_view input = {});

// The program under test, built beside the tests.
std::string programPath();

}  // namespace latchkey::app::testing
