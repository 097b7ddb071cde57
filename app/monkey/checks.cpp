// The monkey's checks, read from the level's and the shell's fields, the clips on screen, the phone's
// stand-ins and the slot on disk.
#include "app/monkey/checks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/solver/state.h"
#include "engine/progress/save_slot.h"
#include "engine/progress/slot_keys.h"
#include "platform/host/posix_files.h"
#include "shell/shell_field_names.h"

namespace latchkey::app {
namespace {

using platform::ClipRef;
using platform::FieldValue;

// Longer than any animation, tween or delay of the game lasts: a lock held this long has no end.
constexpr long long kLongestLockMs = 30000;
// A wait this long counts at least one second of the game clock.
constexpr long long kClockWaitMs = 2100;
constexpr double kExitShownY = 0;
constexpr double kExitPutAwayY = -800;

// Converts entry by entry without dropping any, so an index into the result is the same index in
// the field: a list holding 1, a string and 1 gives 1, 0, 1. A field that is missing or not a list
// gives an empty vector, which callers cannot tell from an empty list.
std::vector<int> numbers(const std::optional<FieldValue>& list) {
    std::vector<int> out;
    if (!list || !list->is_array()) return out;
    for (const auto& entry : *list) out.push_back(entry.is_number_integer() ? entry.get<int>() : 0);
    return out;
}

// Accepts "a" followed by one or more digits: "a12" passes, "a" and "a1b" do not. The size test is
// needed because all_of is true for an empty range, which would let a bare "a" through.
bool roomLabel(const std::string& label) {
    return label.size() > 1 && label[0] == 'a' &&
           std::all_of(label.begin() + 1, label.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One reading of the game, built afresh for each round of checks because the label and level name
// are copied once and go stale with the next event. It holds references into the driver, so it
// must not outlive it.
struct Seen {
    const Game& game;
    Session& session;
    ClipRef root;                            // the live level's root, if any
    const platform::FieldTable* fields;      // the live level's fields, if any
    std::string level;                       // its object's name, "none" for none
    std::string label;                       // its root's label
    bool inRoom = false;

    // The members are initialised in declaration order, and root, fields and level are all read
    // through game, so game has to stay declared before them.
    explicit Seen(GameDriver& driver)
        : game(driver.session().game()), session(driver.session()), root(levelRoot(game)),
          fields(game.levelFields()), level(game.levelObjectName()) {
        // inRoom can become true only when both root and fields exist. checkFlags and checkClock
        // rely on this when they dereference fields after testing inRoom alone.
        if (root && fields) {
            label = root->currentLabel();
            inRoom = roomLabel(label);
        }
    }
    // One active interface is enough; with no interfaces listed the network counts as down.
    bool networkUp() const {
        for (const auto& info : session.host().network.interfaces())
            if (info.active) return true;
        return false;
    }
    bool shown(const char* child) const {
        const ClipRef clip = root ? root->child(child) : ClipRef();
        return clip && clip->visible();
    }
    // Looked up on the main timeline rather than under the level's root, so the dialog can be
    // checked even when no level is live.
    ClipRef exitDialog() const { return game.mainTimeline()->child("ext_level"); }
    std::optional<int> shellNumber(const char* name) const {
        const auto value = game.shellFields().read(name);
        if (value && value->is_number_integer()) return value->get<int>();
        return std::nullopt;
    }
};

std::optional<InvariantBreak> checkPanel(const Seen& seen) {
    if (!seen.fields) return std::nullopt;
    const std::vector<int> panel = numbers(seen.fields->read(engine::slotkeys::kPanel));
    const auto taken = seen.fields->read(engine::slotkeys::kPiecesTaken);
    std::set<int> held;
    // Keeps the first occurrence of each item in panel order, for the expect line: a panel of 3,
    // 5, 3 gives "3 5".
    std::string deduplicated;
    for (const int item : panel)
        if (held.insert(item).second) deduplicated += (deduplicated.empty() ? "" : " ") + std::to_string(item);
    if (held.size() != panel.size())
        return InvariantBreak{"panel", "the panel holds an item twice", "expect panel = " + deduplicated};
    for (const int item : panel) {
        std::vector<int> pieces;
        if (taken && taken->is_array() && item > 0 && static_cast<std::size_t>(item) < taken->size())
            pieces = numbers((*taken)[static_cast<std::size_t>(item)]);
        // Entry 0 of an item's list is skipped, so 0, 0, 1 counts as a piece taken and 1, 0, 0
        // does not. The min keeps the start iterator within an empty list, which is what an item
        // number of zero or less, or one beyond the table, leaves here; such an item is reported
        // too.
        if (std::find(pieces.begin() + std::min<std::size_t>(1, pieces.size()), pieces.end(), 1) == pieces.end())
            return InvariantBreak{"panel", "the panel holds item " + std::to_string(item) + ", of which no piece was taken",
                                  "expect taken " + std::to_string(item) + " = 1"};
    }
    return std::nullopt;
}

std::optional<InvariantBreak> checkPopUp(const Seen& seen) {
    if (!seen.networkUp() || !seen.shown("popUp")) return std::nullopt;
    return InvariantBreak{"popUp", "the no-connection dialog shows while the network is up",
                          "expect visible @level/popUp = no"};
}

// Stream formatting drops trailing zeros, so -800 prints as "-800" where std::to_string on a
// double would print "-800.000000".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::optional<InvariantBreak> checkExitDialog(const Seen& seen) {
    const ClipRef dialog = seen.exitDialog();
    if (!dialog || (dialog->x() == 0 && (dialog->y() == kExitShownY || dialog->y() == kExitPutAwayY))) return std::nullopt;
    // The expect line names the resting place closer to where the dialog stands: at y = -300 the
    // distances are 300 and 500, so it expects 0. A tie at -400 goes to -800, since the comparison
    // is strict.
    const double nearest = std::abs(dialog->y() - kExitShownY) < std::abs(dialog->y() - kExitPutAwayY) ? kExitShownY : kExitPutAwayY;
    return InvariantBreak{"exit dialog",
                          "the exit dialog stands at (" + number(dialog->x()) + ", " + number(dialog->y()) + ")",
                          "expect position ext_level = 0 " + std::to_string(static_cast<int>(nearest))};
}

// A save happens when the app loses focus on the game screen: the slot on disk must then hold what
// the level's save writes, key for key (its fields, or while a step of play is under way the progress
// from before the step), and be one the level's Load takes.
std::optional<InvariantBreak> checkSavedSlot(GameDriver& driver, const Seen& seen, const std::string& eventKind) {
    // The event kind "focus" covers a change in either direction, so the app being inactive
    // afterwards is what marks it as a loss of focus.
    if (eventKind != "focus" || seen.session.app().active() || !seen.inRoom) return std::nullopt;
    const auto level = seen.shellNumber(shellfields::kChosenLevel);
    if (!level) return std::nullopt;
    const platform::PosixFiles files;
    const platform::StoreFolder folder(driver.dataDir(), files);
    const auto store = folder.open("torvi" + std::to_string(*level));
    if (store->isEmpty())
        return InvariantBreak{"slot", "the app lost focus in a room and level " + std::to_string(*level) + "'s slot is empty",
                              "expect slot " + std::to_string(*level) + " = saved"};
    const std::optional<FieldValue> saved = seen.game.levelSaveContents();
    std::string differing;
    for (const auto& key : engine::slotKeys()) {
        const auto written = store->get(key);
        // A key that the level's save does not contain is expected as a null value, and so is
        // every key when there are no save contents at all. A key absent from the store still
        // counts as differing, even where null is expected.
        const FieldValue expected = saved && saved->contains(key) ? (*saved)[key] : FieldValue();
        if (!written || *written != expected) differing += " " + key;
    }
    if (!differing.empty())
        return InvariantBreak{"slot", "the slot read back after a save differs from the level in" + differing, ""};
    // Read back as Load reads it: a save that the level's own reader refuses is progress lost.
    const std::string refusal = seen.game.levelSlotRefusal(store->data());
    if (refusal.empty()) return std::nullopt;
    return InvariantBreak{"slot", "the slot saved is one the level's Load refuses: " + refusal, ""};
}

}  // namespace

// Leaves depth_ alone, so the depth reached adds up over all runs of the game while the state used
// to compare events starts empty.
void InvariantWatch::restart() {
    flags_.clear();
    flagsLevel_.clear();
    lockedSince_.reset();
    clock_.reset();
}

std::optional<InvariantBreak> InvariantWatch::checkFlags(GameDriver& driver) {
    const Seen seen(driver);
    if (!seen.inRoom) {
        // With the remembered flags emptied, the first event back in a room finds nothing to
        // compare with and only records, so flags reset between plays are not reported.
        flags_.clear();
        return std::nullopt;
    }
    const std::vector<int> flags = numbers(seen.fields->read(engine::slotkeys::kFlags));
    // Flags are compared only within the same level and for lists of equal length, which also
    // keeps the index valid in both vectors.
    if (seen.level == flagsLevel_ && flags.size() == flags_.size()) {
        for (std::size_t f = 1; f < flags.size(); ++f)
            if (flags_[f] == 1 && flags[f] == 0)
                return InvariantBreak{"flag cleared", "flag " + std::to_string(f) + " went from 1 to 0 within a play",
                                      "expect flag " + std::to_string(f) + " = 1"};
    }
    flags_ = flags;
    flagsLevel_ = seen.level;
    return std::nullopt;
}

std::optional<InvariantBreak> InvariantWatch::checkLock(GameDriver& driver) {
    const Seen seen(driver);
    const long long now = seen.session.loop().now();
    const bool explained = !seen.session.app().active() || seen.session.ads().onScreen() != platform::AdOnScreen::None ||
                           seen.session.tweens().activeCount() > 0 || seen.session.app().exited();
    if (!seen.game.inputLocked() || explained) {
        lockedSince_.reset();
        return std::nullopt;
    }
    // The time counts from the first event that found the lock on, not from when it was set. If
    // that was at 5000 ms, 35000 still passes and 35001 is reported. Any event with an explanation
    // in force starts the count again.
    if (!lockedSince_) lockedSince_ = now;
    if (now - *lockedSince_ <= kLongestLockMs) return std::nullopt;
    return InvariantBreak{"lock", "the input lock has been on for " + std::to_string(now - *lockedSince_) +
                                      " ms with no tween running, the app in front and no ad",
                          "expect locked = no"};
}

std::optional<InvariantBreak> InvariantWatch::checkClock(GameDriver& driver, const std::string& eventKind) {
    const Seen seen(driver);
    const ClipRef exitDialog = seen.exitDialog();
    const auto ending = seen.game.shellFields().read("LevelCompletbg");
    // Everything that may pause the clock has to be ruled out at once, and the check compares two
    // readings in a row that both passed this test. A single paused reading resets clock_, so time
    // spent paused is never measured.
    const bool counting = seen.inRoom && seen.session.app().active() && seen.networkUp() &&
                          seen.session.ads().onScreen() == platform::AdOnScreen::None && !seen.shown("HomeMc") &&
                          !seen.shown("watch_vid") && !seen.shown("popUp") && !seen.game.inputLocked() &&
                          !(exitDialog && exitDialog->y() == kExitShownY) &&
                          !(ending && ending->is_boolean() && ending->get<bool>());
    if (!counting) {
        clock_.reset();
        return std::nullopt;
    }
    // Countdown and score are joined as text, so a change in either one makes the readings differ;
    // a missing field reads as "null".
    const ClockSeen now{seen.session.loop().now(), seen.level,
                        seen.fields->read(engine::slotkeys::kSecondsLeft).value_or(FieldValue()).dump() + " " +
                            seen.fields->read(engine::slotkeys::kScore).value_or(FieldValue()).dump()};
    // The prefix test takes both "wait" and "wait minutes". Readings at 10000 and 12100 ms are
    // exactly 2100 apart and must differ; at 12099 the wait is too short to judge.
    const bool stood = clock_ && eventKind.rfind("wait", 0) == 0 && clock_->level == now.level &&
                       now.at - clock_->at >= kClockWaitMs && clock_->clock == now.clock;
    // Has to be worked out before clock_ is overwritten on the next line, which would make the
    // difference zero.
    const long long waited = clock_ ? now.at - clock_->at : 0;
    clock_ = now;
    if (!stood) return std::nullopt;
    return InvariantBreak{"clock", "the game clock (countdown and score " + now.clock + ") stood still for " +
                                       std::to_string(waited) + " ms while nothing paused it", ""};
}

void InvariantWatch::noteDepth(GameDriver& driver) {
    const Seen seen(driver);
    if (!seen.fields) return;
    LevelDepth& depth = depth_[seen.level];
    const std::vector<int> flags = numbers(seen.fields->read(engine::slotkeys::kFlags));
    // Entry 0 is not counted as a flag, matching the loop in checkFlags that starts at 1; the max
    // keeps an empty list from giving -1.
    depth.flagCount = std::max(0, static_cast<int>(flags.size()) - 1);
    depth.mostFlags = std::max(depth.mostFlags, static_cast<int>(std::count(flags.begin(), flags.end(), 1)));
    if (seen.inRoom) depth.rooms.insert(seen.label);
    const auto open = seen.fields->read(engine::slotkeys::kOpenHotspot);
    if (seen.inRoom && open && open->is_number_integer() && open->get<int>() > 0) depth.closeUps.insert(open->get<int>());
    // Once set it stays set, and it is tested outside inRoom because "FinalPage" is not a room
    // label.
    depth.resultPage = depth.resultPage || seen.label == "FinalPage";
}

// Depth is noted first so that an event ending in a break still counts. The first break returns at
// once, so the checks after it neither run nor update what they remember for that event.
std::optional<InvariantBreak> InvariantWatch::afterEvent(GameDriver& driver, const std::string& eventKind) {
    noteDepth(driver);
    if (auto found = checkFlags(driver)) return found;
    const Seen seen(driver);
    if (auto found = checkPanel(seen)) return found;
    if (auto found = checkPopUp(seen)) return found;
    if (auto found = checkExitDialog(seen)) return found;
    if (auto found = checkSavedSlot(driver, seen, eventKind)) return found;
    if (auto found = checkLock(driver)) return found;
    return checkClock(driver, eventKind);
}

}  // namespace latchkey::app
