// The opening and closing lines of a recorded play, written with the scenario contract's own
// queries so that the runner answers them the same way on the replay.
#include "app/record/recorded_state.h"

#include <sstream>

#include "app/scenario/error.h"
#include "app/scenario/fields.h"
#include "app/scenario/paths.h"
#include "app/scenario/queries.h"
#include "engine/progress/slot_keys.h"

namespace latchkey::app {
namespace {

// A value as an `expect` spells it: bare when it is one plain word, else quoted (compared as a
// text); absent when it holds a double quote, which no scenario word can.
std::optional<std::string> writtenValue(const std::string& value) {
    if (value.find('"') != std::string::npos) return std::nullopt;
    if (value.find_first_of(" \t#") == std::string::npos) return value;
    return "\"" + value + "\"";
}

void addExpect(std::vector<std::string>& lines, const std::string& query, const std::string& value,
               const std::string& comment = {}) {
    const auto written = writtenValue(value);
    if (!written) return;
    std::string line = "expect " + query + " = " + *written;
    if (!comment.empty()) line += "    # " + comment;
    lines.push_back(std::move(line));
}

std::vector<Word> words(std::initializer_list<const char*> texts) {
    std::vector<Word> out;
    for (const char* text : texts) out.push_back({text, false});
    return out;
}

// The live level's room, panel and flags set. A field the level does not have is left out rather
// than stopping the recording's end.
void addLevelState(std::vector<std::string>& lines, const Game& game) {
    if (const platform::ClipRef root = lookUpPath(game, "@level").clip)
        addExpect(lines, "label @level", root->currentLabel(), "the room");
    try {
        // The panel's items are numbers and spaces: written bare, as scenario files write them.
        lines.push_back("expect panel = " + levelQuery(game, "panel", {}));
    } catch (const ScriptError&) {
    }
    try {
        std::istringstream flags(levelQuery(game, "level", words({engine::slotkeys::kFlags})));
        std::string entry;
        for (int flag = 1; flags >> entry; ++flag)
            if (entry == "1") lines.push_back("expect flag " + std::to_string(flag) + " = 1");
    } catch (const ScriptError&) {
    }
}

}  // namespace

std::string replayOptions(const Options& options) {
    std::string text = std::string("--android ") + (options.android ? "yes" : "no") + " --ads " +
                       (options.adsFill ? "fill" : "nofill");
    const std::vector<std::filesystem::path> defaultArt = {LATCHKEY_DEFAULT_ART_DIR};
    if (options.artDirs != defaultArt)
        for (const auto& dir : options.artDirs) text += " --art " + dir.string();
    return text;
}

std::vector<std::string> recordingStart(const Options& options, const Session& session) {
    const std::string replay = replayOptions(options);
    std::vector<std::string> lines = {
        "# options: " + replay,
        "# a play recorded in the window (latchkey --record); it replays with",
        "#   latchkey --headless --script FILE " + replay,
    };
    const char* fill = options.adsFill ? "fill" : "nofill";
    for (const char* channel : {"interstitial", "banner", "video"})
        lines.push_back(std::string("ads ") + channel + " " + fill);
    std::vector<std::string> slots;
    bool saved = false;
    for (int level = 1; level <= session.data().levelCount(); ++level) {
        const std::string state = slotState(session.stores(), level);
        saved = saved || state == "saved";
        slots.push_back("expect slot " + std::to_string(level) + " = " + state);
    }
    if (saved)
        lines.push_back("# the play began from saved progress: replay it with --data-dir on a copy of " +
                        session.stores().dir().string());
    lines.insert(lines.end(), slots.begin(), slots.end());
    return lines;
}

std::unique_ptr<PlayRecorder> startRecording(const Options& options, const Session& session, std::string& error) {
    if (!options.recordFile) return nullptr;
    auto recorder = PlayRecorder::open(*options.recordFile, error);
    if (!recorder) return nullptr;
    for (const auto& line : recordingStart(options, session)) recorder->line(line);
    if (recorder->failure()) {
        error = *recorder->failure();
        return nullptr;
    }
    return recorder;
}

std::vector<std::string> reachedState(Session& session) {
    const Game& game = session.game();
    std::vector<std::string> lines = {"# the state the play reached"};
    addExpect(lines, "exited", session.app().exited() ? "yes" : "no");
    addExpect(lines, "screen", game.mainTimeline()->currentLabel());
    addExpect(lines, "level-object", game.levelObjectName());
    if (game.levelFields()) addLevelState(lines, game);
    return lines;
}

}  // namespace latchkey::app
