// How well the window keeps pace, for a person measuring it: with LATCHKEY_FRAME_TIMES=FILE in the
// environment, the desktop program times every pass of its loop and writes a summary to FILE when it
// ends (or to standard error when FILE is "-"). A pass is the window's events, the clock brought up to
// the wall clock (each frame tick due runs), and the screen presented.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace latchkey::app {

// With LATCHKEY_FIRST_PRESENT=FILE in the environment ("-" for standard output), writes the time of
// the window's first present on the system's monotonic clock (CLOCK_MONOTONIC on Linux), in
// nanoseconds, on a line of its own: for a benchmark that started the program to time its start.
void reportFirstPresent();

class FrameTimes {
public:
    // 30 ticks a second: a frame over this long (one display refresh at 60 Hz) is counted as slow.
    static constexpr double kSlowFrameMs = 16.7;

    // Null when the environment does not ask for it.
    static std::unique_ptr<FrameTimes> fromEnvironment();
    explicit FrameTimes(std::string file) : file_(std::move(file)) {}
    ~FrameTimes();  // writes the summary
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // One pass of the loop at virtual time `atMs`: how long the game took (events and ticks) and how
    // long drawing took, how many frame ticks ran in it, and whether the screen was painted. More
    // than one tick in a pass means the ticks before the last were never shown: they count as dropped.
    void pass(std::int64_t atMs, double gameMs, double drawMs, std::uint64_t ticks, bool painted);

    // The summary as it is written: frames, painted frames, slow ones, the slowest, ticks and dropped,
    // and the slowest passes with when they came and what took the time.
    std::string summary() const;

    static constexpr std::size_t kSlowestListed = 5;

private:
    struct Pass {
        std::int64_t atMs;
        double gameMs, drawMs;
        double total() const { return gameMs + drawMs; }
    };
    std::string file_;
    std::vector<Pass> passes_;
    std::uint64_t ticks_ = 0;
    std::uint64_t dropped_ = 0;
    std::uint64_t painted_ = 0;
    std::uint64_t slowPainted_ = 0;
};

}  // namespace latchkey::app
