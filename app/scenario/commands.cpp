// The scenario commands, one small function each, found through one table. Commands that drive the
// app refuse to run once it has exited; checks, prints, screenshots and dumps still read what it
// left behind.
#include "app/scenario/commands.h"

#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>

#include "app/scenario/error.h"
#include "app/scenario/pointer.h"
#include "app/scenario/queries.h"
#include "platform/host/offscreen.h"

namespace latchkey::app {
namespace {

using Args = std::span<const Word>;

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// Checks the count of arguments against the command's usage line.
void expectArgs(std::string_view command, Args args, std::size_t least, std::size_t most, std::string_view usage) {
    if (args.size() < least) throw ScriptError(std::string(command) + ": missing argument; usage: " + std::string(usage));
    if (args.size() > most)
        throw ScriptError(std::string(command) + ": unexpected argument " + quotedWord(args[most].text) + "; usage: " +
                          std::string(usage));
}

std::int64_t count(std::string_view command, const Word& word, std::string_view what) {
    const auto n = parseInteger(word.text);
    if (!n || *n < 0 || *n > kMaxCount)
        throw ScriptError(std::string(command) + ": " + std::string(what) + " must be a whole number from 0, not " +
                          quotedWord(word.text));
    return *n;
}

platform::Point point(std::string_view command, Args args) {
    double xy[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto n = parseInteger(args[static_cast<std::size_t>(i)].text);
        if (!n || *n < -kMaxCount || *n > kMaxCount)
            throw ScriptError(std::string(command) + ": " + (i == 0 ? "X" : "Y") + " must be a whole number, not " +
                              quotedWord(args[static_cast<std::size_t>(i)].text));
        xy[i] = static_cast<double>(*n);
    }
    return {xy[0], xy[1]};
}

// One of the words `choices`, by position.
std::size_t choice(std::string_view command, const Word& word, std::initializer_list<std::string_view> choices) {
    std::size_t index = 0;
    std::string list;
    for (const auto c : choices) {
        if (word.text == c) return index;
        list += (list.empty() ? "" : ", ") + std::string(c);
        ++index;
    }
    throw ScriptError(std::string(command) + ": expected one of " + list + ", not " + quotedWord(word.text));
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

// --- the pointer

CommandOutcome tap(ScenarioContext& c, Args a) {
    expectArgs("tap", a, 1, 2, "tap PATH, or tap X Y");
    tapAt(c, a.size() == 2 ? point("tap", a) : visibleCentre(c, a[0].text, "tap"));
    return {};
}

CommandOutcome down(ScenarioContext& c, Args a) {
    expectArgs("down", a, 2, 2, "down X Y");
    c.session.screen().pointerDown(point("down", a));
    return {};
}

CommandOutcome move(ScenarioContext& c, Args a) {
    expectArgs("move", a, 2, 2, "move X Y");
    c.session.screen().pointerMove(point("move", a));
    return {};
}

CommandOutcome up(ScenarioContext& c, Args a) {
    expectArgs("up", a, 2, 2, "up X Y");
    c.session.screen().pointerUp(point("up", a));
    return {};
}

CommandOutcome drag(ScenarioContext& c, Args a) {
    expectArgs("drag", a, 2, 2, "drag ITEM PATH");
    const auto item = parseInteger(a[0].text);
    if (!item || *item < 1 || *item > kMaxCount)
        throw ScriptError("drag: ITEM must be a whole number from 1, not " + quotedWord(a[0].text));
    dragItem(c, static_cast<int>(*item), a[1].text);
    return {};
}

// --- the phone

CommandOutcome key(ScenarioContext& c, Args a) {
    expectArgs("key", a, 1, 1, "key back|menu|search|other");
    static constexpr platform::Key keys[] = {platform::Key::Back, platform::Key::Menu, platform::Key::Search,
                                             platform::Key::Other};
    c.session.app().pressKey(keys[choice("key", a[0], {"back", "menu", "search", "other"})]);
    return {};
}

CommandOutcome focus(ScenarioContext& c, Args a) {
    expectArgs("focus", a, 1, 1, "focus lost|gained");
    if (choice("focus", a[0], {"lost", "gained"}) == 0) {
        c.session.app().deactivate();
    } else {
        c.session.app().activate();
    }
    return {};
}

CommandOutcome network(ScenarioContext& c, Args a) {
    expectArgs("network", a, 1, 1, "network up|down");
    c.services.network.setAllActive(choice("network", a[0], {"up", "down"}) == 0);
    return {};
}

CommandOutcome ads(ScenarioContext& c, Args a) {
    constexpr std::string_view usage = "ads interstitial|banner|video fill|nofill, or ads close";
    expectArgs("ads", a, 1, 2, usage);
    const std::size_t what = choice("ads", a[0], {"interstitial", "banner", "video", "close"});
    if (what == 3) {
        expectArgs("ads", a, 1, 1, usage);
        if (!c.session.ads().closeAd()) throw ScriptError("ads close: no ad is on screen");
        return {};
    }
    expectArgs("ads", a, 2, 2, usage);
    static constexpr platform::AdChannel channels[] = {platform::AdChannel::Interstitial, platform::AdChannel::Banner,
                                                       platform::AdChannel::Video};
    c.session.ads().setFill(channels[what], choice("ads", a[1], {"fill", "nofill"}) == 0);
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
        {"wait", {wait}},       {"tick", {tick}},         {"tap", {tap}},
        {"down", {down}},       {"move", {move}},         {"up", {up}},
        {"drag", {drag}},       {"key", {key}},           {"focus", {focus}},
        {"network", {network}}, {"ads", {ads}},           {"expect", {expect, false}},
        {"print", {print, false}}, {"screenshot", {screenshot, false}}, {"dump", {dump, false}},
    };
    return table;
}

}  // namespace

CommandOutcome runCommand(ScenarioContext& context, std::span<const Word> words) {
    const auto& table = commands();
    const auto it = table.find(words[0].text);
    if (it == table.end() || words[0].quoted) throw ScriptError("unknown command " + quotedWord(words[0].text));
    if (it->second.needsRunningApp && context.session.app().exited())
        throw ScriptError(words[0].text + ": the app has exited");
    return it->second.run(context, words.subspan(1));
}

}  // namespace latchkey::app
