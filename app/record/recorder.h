// The writer of a recorded play: takes the inputs the game received, each with the virtual time it
// received it at, and writes them as a scenario file (each input as its scenario line, input_line.h)
// that the headless runner replays as it stands. Every input is preceded by a `wait` for the time
// since the one before, so the replay gives each input at the same moment of the same clock. Each line goes to disk as it is written: a crash of the game
// leaves the play up to the crash.
//
// Pointer moves are thinned. A press and a release carry their own point, so a move can change
// nothing but what a frame-tick listener reads (a dragged item following the pointer): the caller
// passes only moves made while such a listener exists, and of the moves that fall between two frame
// ticks only the last is written, since no tick saw the others.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input/player_input.h"
#include "platform/event_loop.h"
#include "platform/geometry.h"

namespace latchkey::app {

class PlayRecorder {
public:
    // Makes (or empties) the file; null, with the reason, when it cannot be written.
    static std::unique_ptr<PlayRecorder> open(const std::filesystem::path& file, std::string& error);

    // A line written as it stands, before any input: comments, settings and checks of the start.
    void line(const std::string& text);

    // An input the game received at `at`, written as its scenario line as it stands; the pointer's
    // moves, which come many to a frame, go through pointerMove to be thinned.
    void input(platform::TimeMs at, const PlayerInput& input);
    // `frame` is the count of frame ticks run so far: a later move of the same frame replaces this one.
    void pointerMove(platform::TimeMs at, std::uint64_t frame, platform::Point p);

    // The end of the play at `at`: a wait up to it, then `checks` (the state reached). Nothing is
    // written after it.
    void finish(platform::TimeMs at, const std::vector<std::string>& checks);
    bool finished() const { return finished_; }

    // The first write that failed, if one did; nothing more is written after it.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    struct HeldMove {
        platform::TimeMs at;
        std::uint64_t frame;
        platform::Point p;
    };

    PlayRecorder(std::filesystem::path file, std::ofstream out) : file_(std::move(file)), out_(std::move(out)) {}
    void writeLine(platform::TimeMs at, const std::string& command);
    void writeHeldMove();
    void waitUntil(platform::TimeMs at);
    void write(const std::string& text);

    std::filesystem::path file_;
    std::ofstream out_;
    platform::TimeMs last_ = 0;
    std::optional<HeldMove> held_;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

}  // namespace latchkey::app
