// Timing the desktop loop's passes (see frame_times.h).
#include "app/desktop/frame_times.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace latchkey::app {

// Measures the desktop loop when environment variables ask for it, and otherwise costs little more
// than a lookup. One function writes the moment of the first present at once; the FrameTimes
// object instead gathers figures pass by pass and writes its report when destroyed. The report is
// therefore lost if the process ends without running destructors.
void reportFirstPresent() {
    const char* file = std::getenv("LATCHKEY_FIRST_PRESENT");
    if (!file || !*file) return;
    // The steady clock is CLOCK_MONOTONIC on Linux, the clock the benchmark reads before it starts us.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    if (std::string(file) == "-") {
        std::cout << ns << std::endl;
        return;
    }
    std::ofstream(file) << ns << "\n";
}

std::unique_ptr<FrameTimes> FrameTimes::fromEnvironment() {
    const char* file = std::getenv("LATCHKEY_FRAME_TIMES");
    // An empty value counts as unset; the caller must test for null before each use.
    if (!file || !*file) return nullptr;
    return std::make_unique<FrameTimes>(file);
}

void FrameTimes::pass(std::int64_t atMs, double gameMs, double drawMs, std::uint64_t ticks, bool painted) {
    passes_.push_back({atMs, gameMs, drawMs});
    ticks_ += ticks;
    // The last tick of a pass can still be shown, so 3 ticks drop 2, while 0 or 1 drop none.
    if (ticks > 1) dropped_ += ticks - 1;
    if (painted) {
        ++painted_;
        // Game and drawing time count together: 10 ms and 8 ms make 18, over the limit although
        // neither is alone.
        if (gameMs + drawMs > kSlowFrameMs) ++slowPainted_;
    }
}

std::string FrameTimes::summary() const {
    // Sorted as a copy, so the recorded passes keep their order and the summary can be asked for
    // at any time.
    std::vector<Pass> sorted = passes_;
    std::sort(sorted.begin(), sorted.end(), [](const Pass& a, const Pass& b) { return a.total() < b.total(); });
    auto at = [&sorted](double fraction) {
        if (sorted.empty()) return 0.0;
        // Rounds down to an index: of 200 passes, 0.99 gives 198 and 0.5 gives 100, the upper of
        // the middle two. The bound below keeps a fraction of 1 inside the vector.
        const auto i = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
        return sorted[std::min(sorted.size() - 1, i)].total();
    };
    const auto slow = std::count_if(sorted.begin(), sorted.end(), [](const Pass& p) { return p.total() > kSlowFrameMs; });
    std::ostringstream out;
    char line[512];
    std::snprintf(line, sizeof line,
                  "frames %zu (painted %llu), over %.1f ms: %lld (painted %llu); median %.2f ms, 99th %.2f ms; "
                  "ticks %llu, dropped %llu\n",
                  sorted.size(), static_cast<unsigned long long>(painted_), kSlowFrameMs, static_cast<long long>(slow),
                  static_cast<unsigned long long>(slowPainted_), at(0.5), at(0.99),
                  static_cast<unsigned long long>(ticks_), static_cast<unsigned long long>(dropped_));
    out << line;
    for (std::size_t k = 0; k < std::min(kSlowestListed, sorted.size()); ++k) {
        // The order is ascending, so k = 0 takes the last element, the slowest; with fewer passes
        // than the limit, all are listed.
        const Pass& p = sorted[sorted.size() - 1 - k];
        std::snprintf(line, sizeof line, "  slow: %.2f ms at %lld ms (game %.2f, drawing %.2f)\n", p.total(),
                      static_cast<long long>(p.atMs), p.gameMs, p.drawMs);
        out << line;
    }
    return out.str();
}

FrameTimes::~FrameTimes() {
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
