// The start-up benchmarks' children: a program run as a child process, timed from just before its
// spawn, its standard output read if asked, its peak memory taken from the kernel when it has ended;
// and a scratch folder for the runs' files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace latchkey::bench {

namespace fs = std::filesystem;

// CLOCK_MONOTONIC in nanoseconds: the clock the bare SDL program and the game print their first
// present on.
inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ChildRun {
    bool ok = false;
    double wallMs = 0;
    double peakMb = 0;
    std::string output;  // its standard output, when it was read
};

struct Child {
    pid_t pid = -1;
    int output = -1;  // the read end of its standard output, when it is read
    long long startedNs = 0;
};

// Starts `args` (the program first) with `extraEnv` ("NAME=value") added to the environment; its
// standard error, and its standard output unless `readOutput`, thrown away.
inline Child spawnChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                        bool readOutput = false) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (readOutput && pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (readOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    child.startedNs = monotonicNs();
    const int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (readOutput) {
        close(pipeEnds[1]);
        child.output = pipeEnds[0];
    }
    if (failed != 0) {
        if (child.output >= 0) close(child.output);
        return {};
    }
    return child;
}

// Reads the child's output to its end, then waits for it: its wall time, peak memory and whether it
// exited with 0 (or, when `terminated`, by the SIGTERM it was sent).
inline ChildRun finishChild(Child& child, bool terminated = false) {
    ChildRun run;
    if (child.pid < 0) return run;
    if (child.output >= 0) {
        char buffer[4096];
        for (ssize_t got; (got = read(child.output, buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, static_cast<std::size_t>(got));
        close(child.output);
        child.output = -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child.pid, &status, 0, &usage) != child.pid) return run;
    run.wallMs = static_cast<double>(monotonicNs() - child.startedNs) / 1e6;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
             (terminated && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    child.pid = -1;
    return run;
}

// Runs `args` to its end (see spawnChild and finishChild).
inline ChildRun runChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                         bool readOutput = false) {
    Child child = spawnChild(args, extraEnv, readOutput);
    return finishChild(child);
}

// A folder of its own for the runs' save slots and scenario files, removed at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "latchkey-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& dir() const { return dir_; }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

private:
    fs::path dir_;
};

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game's and the floor's runs, taking turns: their times and peak memory, reported as the
// medians and the game's over the floor's.
struct AgainstTheFloor {
    std::vector<double> gameMs, floorMs, gameMb, floorMb;

    void add(double gameTime, double floorTime, double gameMemory, double floorMemory) {
        gameMs.push_back(gameTime);
        floorMs.push_back(floorTime);
        gameMb.push_back(gameMemory);
        floorMb.push_back(floorMemory);
    }
    // `what` names the time in the counters: "ms" gives game_ms, floor_ms and time_x_floor.
    void report(benchmark::State& state, const std::string& what, const std::string& ratio) const {
        state.counters["game_" + what] = median(gameMs);
        state.counters["floor_" + what] = median(floorMs);
        state.counters[ratio] = median(gameMs) / median(floorMs);
        state.counters["game_MB"] = median(gameMb);
        state.counters["floor_MB"] = median(floorMb);
        state.counters["memory_x_floor"] = median(gameMb) / median(floorMb);
    }
};

}  // namespace latchkey::bench
