// What a recorded play says besides its inputs: at its start, the options and settings a replay needs
// to begin where the window began; at its end, `expect` lines of the state the play reached, so that a
// replay says by itself whether it got to the same place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/record/recorder.h"
#include "app/session.h"

namespace latchkey::app {

// The options that change a replay: --android and --ads always, --art when it is not the default.
std::string replayOptions(const Options& options);

// The lines a recording opens with, before the session starts: "# options: ..." first (the form the
// project's scenario tests read), how to replay, the simulated SDKs' fills, and checks that the
// replay starts from the same save slots as the window did.
std::vector<std::string> recordingStart(const Options& options, const Session& session);

// Opens options.recordFile for a play about to start in `session` and writes the lines above; null,
// with the reason, when the file cannot be written.
std::unique_ptr<PlayRecorder> startRecording(const Options& options, const Session& session, std::string& error);

// `expect` lines of the state reached: whether the app exited, the screen, the level object and, with
// a level live, its room, its panel and every flag set.
std::vector<std::string> reachedState(Session& session);

}  // namespace latchkey::app
