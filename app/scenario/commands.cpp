// The scenario commands, one small function each, found through one table, and the player's input
// commands read as PlayerInputs (input_line.h) and given to the game. Commands that drive the app
// refuse to run once it has exited; checks, prints, screenshots and dumps still read what it
// left behind.
#include "app/scenario/commands.h"

#include <fstream>
#include <functional>
#include <map>

#include "app/input/give_input.h"
#include "app/scenario/error.h"
#include "app/scenario/input_line.h"
#include "app/scenario/queries.h"
#include "platform/files.h"
#include "platform/host/offscreen.h"

namespace latchkey::app {
namespace {

using Args = std::span<const Word>;

std::int64_t count(std::string_view command, const Word& word, std::string_view what) {
    const auto n = parseInteger(word.text);
    if (!n || *n < 0 || *n > kMaxCount)
        throw ScriptError(std::string(command) + ": " + std::string(what) + " must be a whole number from 0, not " +
                          quotedWord(word.text));
    return *n;
}

// --- the clock

CommandOutcome wait(ScenarioContext& c, Args a) {
    expectArgs("wait", a, 1, 1, "wait MS");
    c.session.loop().advanceBy(count("wait", a[0], "MS"));
    return {};
}

CommandOutcome tick(ScenarioContext& c, Args a) {
    expectArgs("tick", a, 0, 1, "tick [N]");
    const std::int64_t n = a.empty() ? 1 : count("tick", a[0], "N");
    c.session.loop().advanceTicks(static_cast<int>(n));
    return {};
}

// --- checks and records

bool sameValue(const QueryAnswer& actual, Args expected) {
    // A quoted value is a text and is compared as one: `expect text @level/TimeTxt = "479"`.
    if (expected.size() == 1 && expected[0].quoted) return actual.text == expected[0].text;
    std::string wanted;
    for (const Word& word : expected) wanted += (wanted.empty() ? "" : " ") + word.text;
    const auto a = parseInteger(actual.text), b = parseInteger(wanted);
    if (a && b) return *a == *b;
    return actual.text == wanted;
}

CommandOutcome expect(ScenarioContext& c, Args a) {
    std::size_t equals = 0;
    while (equals < a.size() && !(a[equals].text == "=" && !a[equals].quoted)) ++equals;
    if (equals == 0 || equals == a.size()) throw ScriptError("expect: usage: expect QUERY = VALUE");
    const Args query = a.first(equals), expected = a.subspan(equals + 1);
    const QueryAnswer actual = answerQuery(c, query);
    if (sameValue(actual, expected)) return {};
    return {false, "expected " + joinWords(query) + " = " + joinWords(expected) + ", found " + actual.written()};
}

CommandOutcome print(ScenarioContext& c, Args a) {
    if (a.empty()) throw ScriptError("print: usage: print QUERY");
    const QueryAnswer answer = answerQuery(c, a);
    c.out << joinWords(a) << " = " << answer.written() << '\n';
    c.out.flush();
    return {};
}

CommandOutcome screenshot(ScenarioContext& c, Args a) {
    expectArgs("screenshot", a, 1, 1, "screenshot FILE");
    std::string error;
    if (!platform::renderScreenToPng(c.session.screen(), a[0].text, error)) throw ScriptError("screenshot: " + error);
    return {};
}

CommandOutcome dump(ScenarioContext& c, Args a) {
    expectArgs("dump", a, 1, 1, "dump FILE");
    const Game& game = c.session.game();
    platform::FieldValue all = platform::FieldValue::object();
    all["shell"] = game.shellFields().readAll();
    const platform::FieldTable* level = game.levelFields();
    all["level"] = level ? level->readAll() : platform::FieldValue();
    // A FIFO would hold the run in the file's opening until something reads it.
    if (platform::writeTargetAt(a[0].text) == platform::WriteTarget::other)
        throw ScriptError("dump: cannot write " + a[0].text + ": it is not a regular file");
    std::ofstream file(a[0].text, std::ios::binary | std::ios::trunc);
    if (file) file << all.dump(2) << '\n';
    file.close();
    if (!file) throw ScriptError("dump: cannot write " + a[0].text);
    return {};
}

struct Command {
    std::function<CommandOutcome(ScenarioContext&, Args)> run;
    bool needsRunningApp = true;
};

const std::map<std::string, Command, std::less<>>& commands() {
    static const std::map<std::string, Command, std::less<>> table = {
        {"wait", {wait}},
        {"tick", {tick}},
        {"expect", {expect, false}},
        {"print", {print, false}},
        {"screenshot", {screenshot, false}},
        {"dump", {dump, false}},
    };
    return table;
}

}  // namespace

CommandOutcome runCommand(ScenarioContext& context, std::span<const Word> words) {
    const std::string& name = words[0].text;
    const auto& table = commands();
    const auto it = table.find(name);
    const bool input = isInputCommand(name);
    if ((!input && it == table.end()) || words[0].quoted) throw ScriptError("unknown command " + quotedWord(name));
    if ((input || it->second.needsRunningApp) && context.session.app().exited())
        throw ScriptError(name + ": the app has exited");
    // A player's input goes to the game as every program gives it.
    if (input) {
        giveInput(context.session, &context.services.network, readInput(name, words.subspan(1)));
        return {};
    }
    return it->second.run(context, words.subspan(1));
}

}  // namespace latchkey::app
