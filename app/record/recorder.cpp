// The recorded play's lines: waits from the virtual times, one scenario command per input, each line
// flushed as it is written.
#include "app/record/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace latchkey::app {
namespace {

std::string pointText(platform::Point p) {
    return std::to_string(std::llround(p.x)) + " " + std::to_string(std::llround(p.y));
}

const char* keyName(platform::Key key) {
    switch (key) {
        case platform::Key::Back: return "back";
        case platform::Key::Menu: return "menu";
        case platform::Key::Search: return "search";
        case platform::Key::Other: return "other";
    }
    return "other";
}

}  // namespace

std::unique_ptr<PlayRecorder> PlayRecorder::open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot write the recording " + file.string() + ": it is a folder";
        return nullptr;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<PlayRecorder>(new PlayRecorder(file, std::move(out)));
}

void PlayRecorder::line(const std::string& text) {
    if (!finished_) write(text);
}

void PlayRecorder::pointerDown(platform::TimeMs at, platform::Point p) { input(at, "down " + pointText(p)); }

void PlayRecorder::pointerUp(platform::TimeMs at, platform::Point p) { input(at, "up " + pointText(p)); }

void PlayRecorder::pointerMove(platform::TimeMs at, std::uint64_t frame, platform::Point p) {
    if (finished_) return;
    if (held_ && held_->frame != frame) writeHeldMove();
    held_ = HeldMove{at, frame, p};
}

void PlayRecorder::key(platform::TimeMs at, platform::Key key) { input(at, std::string("key ") + keyName(key)); }

void PlayRecorder::focus(platform::TimeMs at, bool gained) { input(at, gained ? "focus gained" : "focus lost"); }

void PlayRecorder::network(platform::TimeMs at, bool up) { input(at, up ? "network up" : "network down"); }

void PlayRecorder::adClosed(platform::TimeMs at) { input(at, "ads close"); }

void PlayRecorder::finish(platform::TimeMs at, const std::vector<std::string>& checks) {
    if (finished_) return;
    writeHeldMove();
    waitUntil(at);
    for (const auto& check : checks) write(check);
    finished_ = true;
}

void PlayRecorder::input(platform::TimeMs at, const std::string& command) {
    if (finished_) return;
    // Lines stay in the order the game received them, so a held move goes before what came after it.
    writeHeldMove();
    waitUntil(at);
    write(command);
}

void PlayRecorder::writeHeldMove() {
    if (!held_) return;
    const HeldMove move = *held_;
    held_.reset();
    waitUntil(move.at);
    write("move " + pointText(move.p));
}

void PlayRecorder::waitUntil(platform::TimeMs at) {
    if (at <= last_) return;
    write("wait " + std::to_string(at - last_));
    last_ = at;
}

void PlayRecorder::write(const std::string& text) {
    if (failure_) return;
    out_ << text << '\n';
    out_.flush();
    if (!out_) failure_ = "cannot write the recording " + file_.string() + ": " + std::strerror(errno);
}

}  // namespace latchkey::app
