// The recorded play's lines: waits from the virtual times, one scenario command per input, each line
// flushed as it is written.
#include "app/record/recorder.h"

#include <cerrno>
#include <cstring>

#include "app/scenario/input_line.h"
#include "platform/files.h"

namespace latchkey::app {

std::unique_ptr<PlayRecorder> PlayRecorder::open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot write the recording " + file.string() + ": it is a folder";
        return nullptr;
    }
    // A FIFO would hold the start in its opening until something reads it, before the window opens.
    if (platform::writeTargetAt(file) == platform::WriteTarget::other) {
        error = "cannot write the recording " + file.string() + ": it is not a regular file";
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

void PlayRecorder::input(platform::TimeMs at, const PlayerInput& input) { writeLine(at, inputLine(input)); }

void PlayRecorder::pointerMove(platform::TimeMs at, std::uint64_t frame, platform::Point p) {
    if (finished_) return;
    if (held_ && held_->frame != frame) writeHeldMove();
    held_ = HeldMove{at, frame, p};
}

void PlayRecorder::finish(platform::TimeMs at, const std::vector<std::string>& checks) {
    if (finished_) return;
    writeHeldMove();
    waitUntil(at);
    for (const auto& check : checks) write(check);
    finished_ = true;
}

void PlayRecorder::writeLine(platform::TimeMs at, const std::string& command) {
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
    write(inputLine(PointerMove{move.p}));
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
