// Fresh runs of the game for the monkey: the way in, replays of events and their shrinking.
#include "app/monkey/shrink.h"

#include "app/scenario/error.h"
#include "app/scenario/words.h"

namespace latchkey::app {
namespace {

// The way in waits this long at most for each screen it taps through.
constexpr int kScreenBoundMs = 30000;

// Waits in steps of kSettleStepMs, not once for the whole bound, so that an ad that comes up in
// the meantime is closed at the next step. The path is tapped as soon as it shows; false means
// that the bound ran out.
bool tapWhenShown(GameDriver& driver, const std::string& path) {
    for (int waited = 0; waited < kScreenBoundMs; waited += kSettleStepMs) {
        if (driver.session().ads().onScreen() != platform::AdOnScreen::None) driver.give(AdClose{});
        if (driver.waitUntilShown(path, kSettleStepMs)) {
            driver.give(Tap{ClipPath{path}});
            return true;
        }
    }
    return false;
}

}  // namespace

// The taps must follow the order of the screens: for level 3 they are play_btn, next_btns, L3 and
// @level/Play_level. Without a level nothing is tapped and the game stays at launch.
bool enterLevel(GameDriver& driver, const std::optional<int>& level) {
    if (!level) return true;
    try {
        for (const std::string& path : {std::string("play_btn"), std::string("next_btns"), "L" + std::to_string(*level),
                                        std::string("@level/Play_level")})
            if (!tapWhenShown(driver, path)) return false;
        driver.settle();
    } catch (const ScriptError&) {
        // A script error counts as not getting in, so callers have one failure to handle.
        return false;
    }
    return true;
}

bool playScenarioStart(GameDriver& driver, const std::vector<std::string>& lines, std::size_t count,
                       std::string& error) {
    // A `count` of 0 leaves the game at launch, and one past the end plays every line.
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        const std::vector<Word> words = splitLine(lines[i]);
        // A line may split into no words, so this is checked before front() is used.
        if (!words.empty() && words.front().text == "screenshot") continue;
        const std::string where = "line " + std::to_string(i + 1) + ": " + lines[i];
        try {
            // False from run is an expect that does not hold, while a line that cannot run throws;
            // both end the start with the line's number, counted from 1.
            if (driver.run(lines[i])) continue;
            error = where + ": it does not hold";
        } catch (const ScriptError& e) {
            error = where + ": " + e.what();
        }
        return false;
    }
    return true;
}

// Each call has its own driver and watch, so nothing carries over from one replay to the next.
ReplayOutcome replayEvents(const Options& options, const std::vector<std::string>& entry,
                           const std::vector<MonkeyEvent>& events) {
    ReplayOutcome outcome;
    std::string error;
    auto driver = GameDriver::start(options, error);
    if (!driver) return outcome;
    InvariantWatch watch;
    try {
        for (const std::string& line : entry) driver->run(line);
        for (std::size_t e = 0; e < events.size(); ++e) {
            for (const std::string& line : events[e].lines) driver->run(line);
            driver->clearRecord();
            if (auto found = watch.afterEvent(*driver, events[e].kind)) {
                outcome.brokenAt = e;
                outcome.found = std::move(found);
                break;
            }
            // Checked after the watch, so a break seen at the very event that exits the game is
            // still reported.
            if (driver->session().app().exited()) break;
        }
    } catch (const ScriptError&) {
        // `played` is still false here, which tells a replay that could not run from one that ran
        // without a break.
        return outcome;
    }
    outcome.played = true;
    return outcome;
}

// For example, with 8 events where only number 5 (from 0) matters, dropping 0 to 3 leaves 4 to 7,
// cut after the break to 4 and 5; dropping 4 then leaves 5 alone, after two replays. If no
// candidate breaks, the events and the break come back as given.
ShrinkResult shrinkEvents(const Options& options, const std::vector<std::string>& entry,
                          std::vector<MonkeyEvent> events, const InvariantBreak& found, int maxReplays) {
    ShrinkResult result{std::move(events), found, 0};
    // True when the candidate still breaks the same invariant; it is then cut after the break.
    auto stillBreaks = [&](std::vector<MonkeyEvent>& candidate) {
        ++result.replays;
        const ReplayOutcome outcome = replayEvents(options, entry, candidate);
        // Only the invariant has to match; the detail may differ, and the newest one is kept
        // below.
        if (!outcome.played || !outcome.found || outcome.found->invariant != found.invariant) return false;
        candidate.resize(outcome.brokenAt + 1);
        result.found = *outcome.found;
        return true;
    };
    std::size_t parts = 2;
    while (result.events.size() >= 2 && result.replays < maxReplays) {
        const std::size_t size = result.events.size();
        // No more parts than events, so that no part is empty and each candidate is shorter.
        parts = std::min(parts, size);
        bool reduced = false;
        for (std::size_t part = 0; part < parts && !reduced && result.replays < maxReplays; ++part) {
            // Without part `part` of `parts` equal parts.
            const std::size_t from = size * part / parts;
            // Multiplying before dividing makes the parts meet without gaps: 5 events in 2 parts
            // give 0 to 2 and 2 to 5, ends excluded.
            const std::size_t to = size * (part + 1) / parts;
            std::vector<MonkeyEvent> candidate(result.events.begin(), result.events.begin() + static_cast<std::ptrdiff_t>(from));
            candidate.insert(candidate.end(), result.events.begin() + static_cast<std::ptrdiff_t>(to), result.events.end());
            if (stillBreaks(candidate)) {
                result.events = std::move(candidate);
                // One part is gone, so one part fewer keeps the rest at about the same size.
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
            }
        }
        if (reduced) continue;
        // The parts were single events already, so there is nothing finer to try.
        if (parts >= size) break;
        parts = std::min(size, parts * 2);
    }
    return result;
}

}  // namespace latchkey::app
