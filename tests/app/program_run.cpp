// Child processes for the program tests: posix_spawn with three pipes, no shell in between.
#include "tests/app/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Starts a child with its three standard streams on pipes and gathers what it prints. The
// constructor spawns it, write feeds it, and pump moves whatever has arrived into two buffers,
// from which readLine takes single lines and finish takes the rest. A descriptor of -1 means that
// pipe is closed and a pid_ of -1 that the child has been reaped; the loops and the destructor go
// by these marks.
extern char** environ;

namespace latchkey::app::testing {
namespace {

// The longest silence finish accepts, not a limit on the whole run: each poll starts the count
// anew.
constexpr int kFinishTimeoutMs = 60000;

// Setting -1 makes a second close harmless, and poll skips negative descriptors.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// With "DISPLAY" in extra the inherited entry is dropped and nothing added; with "DISPLAY=:97" it
// is dropped and the new one appended.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& e : extra)
            if (std::string_view(e).substr(0, e.find('=')) == name) replaced = true;
        if (!replaced) env.emplace_back(text);
    }
    for (const auto& e : extra)
        if (e.find('=') != std::string::npos) env.push_back(e);
    return env;
}

}  // namespace

std::string programPath() { return LATCHKEY_BINARY; }

ChildProgram::ChildProgram(const ProgramSpec& run) {
    // A child that exits before reading its input must fail the test, not kill it.
    struct sigaction ignore {};
    // This holds for the whole test process; a write to a closed pipe then fails with EPIPE
    // instead.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec leaves the child only the copies made on 0, 1 and 2. If it inherited the write
    // end of its own input, it would never see that input end.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    if (!run.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.workDir.c_str());

    const std::string program = programPath();
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    // These pointers reach into argStrings, which must not change again before the spawn.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = mergedEnvironment(run.env);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // posix_spawn returns its error number rather than setting errno, hence strerror(failed)
    // below.
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent gives up the child's ends; while it held a write end, reading the outputs would
    // never meet their end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
    }
}

ChildProgram::~ChildProgram() {
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void ChildProgram::write(std::string_view text) {
    while (!text.empty() && in_ >= 0) {
        const ssize_t n = ::write(in_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A failed write drops the remaining text without an error; the test sees the outcome in
        // the exit status and outputs.
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ChildProgram::closeInput() { closeFd(in_); }

bool ChildProgram::pump(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    const int ready = poll(fds, 2, timeoutMs);
    // An interrupted poll counts as progress, so callers simply try again.
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return false;
    int* fdsOwned[2] = {&out_, &err_};
    std::string* buffers[2] = {&outBuffer_, &errBuffer_};
    for (int i = 0; i < 2; ++i) {
        // Any event leads to a read, a hang-up too: it yields leftover data first and then 0, the
        // end.
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
        if (n > 0) {
            buffers[i]->append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            closeFd(*fdsOwned[i]);
        }
    }
    return true;
}

// Buffered lines are handed out before polling: after "a\nb\nc" arrives, two calls give a and b,
// while c waits for its newline or for finish. The timeout applies to each wait, not to the whole
// call.
std::optional<std::string> ChildProgram::readLine(int timeoutMs) {
    while (true) {
        const auto newline = outBuffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = outBuffer_.substr(0, newline);
            outBuffer_.erase(0, newline + 1);
            return line;
        }
        if (out_ < 0 || !pump(timeoutMs)) return std::nullopt;
    }
}

void ChildProgram::killNow() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the number may go to another process, so the destructor must not signal it.
    pid_ = -1;
}

ProgramResult ChildProgram::finish() {
    // A child that reads its input to the end would otherwise not exit.
    closeInput();
    while ((out_ >= 0 || err_ >= 0) && pump(kFinishTimeoutMs)) {
    }
    ProgramResult result;
    if (out_ >= 0 || err_ >= 0) {
        // Nothing came for a whole minute: the child hangs.
        kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // An exit with 2 gives 2; an end by SIGKILL, signal 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // Lines already taken by readLine are not in here.
    result.out = std::move(outBuffer_);
    result.err = std::move(errBuffer_);
    return result;
}

ProgramResult runProgram(const ProgramSpec& run, std::string_view input) {
    ChildProgram child(run);
    child.write(input);
    return child.finish();
}

}  // namespace latchkey::app::testing
