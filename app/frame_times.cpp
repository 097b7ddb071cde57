// Timing the desktop loop's passes (see frame_times.h).
#include "app/frame_times.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace latchkey::app {

// Gathers one work time per pass of the loop, with running counts of ticks and painted frames, and
// turns them into a single line of statistics. The object exists only when the environment names a
// destination, and its destructor writes the line, so it must live until the loop is over.
std::unique_ptr<FrameTimes> FrameTimes::fromEnvironment() {
    const char* file = std::getenv("LATCHKEY_FRAME_TIMES");
    if (!file || !*file) return nullptr;
    return std::make_unique<FrameTimes>(file);
}

void FrameTimes::pass(double workMs, std::uint64_t ticks, bool painted) {
    workMs_.push_back(workMs);
    ticks_ += ticks;
    // Only the last tick of a pass can reach the screen: 4 ticks in one pass add 3 here.
    if (ticks > 1) dropped_ += ticks - 1;
    if (painted) {
        ++painted_;
        if (workMs > kSlowFrameMs) ++slowPainted_;
    }
}

std::string FrameTimes::summary() const {
    std::vector<double> sorted = workMs_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&sorted](double fraction) {
        // Without any passes the figures are 0, and the vector is not indexed.
        if (sorted.empty()) return 0.0;
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
    };
    // Counts painted and unpainted passes alike; exactly the limit is not slow.
    const auto slow = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kSlowFrameMs; });
    char line[512];
    std::snprintf(line, sizeof line,
                  "frames %zu (painted %llu), over %.1f ms: %lld (painted %llu); median %.2f ms, 99th %.2f ms, "
                  "slowest %.2f ms; ticks %llu, dropped %llu\n",
                  sorted.size(), static_cast<unsigned long long>(painted_), kSlowFrameMs, static_cast<long long>(slow),
                  static_cast<unsigned long long>(slowPainted_), at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back(),
                  static_cast<unsigned long long>(ticks_), static_cast<unsigned long long>(dropped_));
    return line;
}

FrameTimes::~FrameTimes() {
    // Worked out once, here, after the last pass has been added.
    const std::string text = summary();
    if (file_ == "-") {
        std::cerr << "latchkey: " << text;
        return;
    }
    std::ofstream out(file_);
    out << text;
    if (!out) std::cerr << "latchkey: cannot write the frame times to " << file_ << "\n";
}

}  // namespace latchkey::app
