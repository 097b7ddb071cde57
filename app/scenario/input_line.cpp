// The input commands' arguments read into a PlayerInput, and written back from one.
#include "app/scenario/input_line.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

#include "app/scenario/error.h"

namespace latchkey::app {
namespace {

using Args = std::span<const Word>;

// Reads args[0] and args[1] without checking the size, so a caller must first have expectArgs
// confirm that there are two arguments.
platform::Point point(std::string_view command, Args args) {
    double xy[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto n = parseInteger(args[static_cast<std::size_t>(i)].text);
        // Negative numbers are accepted, unlike in drag's ITEM, so a point may lie left of or
        // above the origin. For "down 12 x" the second pass fails with: down: Y must be a whole
        // number, not "x".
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
    // Collects the words passed over, so that by the time nothing has matched it holds the whole
    // list for the message. "key home" is answered with: expected one of back, menu, search,
    // other, not "home".
    std::string list;
    for (const auto c : choices) {
        if (word.text == c) return index;
        list += (list.empty() ? "" : ", ") + std::string(c);
        ++index;
    }
    throw ScriptError(std::string(command) + ": expected one of " + list + ", not " + quotedWord(word.text));
}

// The words of each choice, in the order `choice` numbers them.
constexpr platform::Key kKeys[] = {platform::Key::Back, platform::Key::Menu, platform::Key::Search,
                                   platform::Key::Other};
// Runs parallel to kChannelWords and to the first three words that ads() offers. A channel added
// or moved here must be added or moved in both of those lists too.
constexpr platform::AdChannel kChannels[] = {platform::AdChannel::Interstitial, platform::AdChannel::Banner,
                                             platform::AdChannel::Video};
// "other" has to stay last, because wordOf falls back on the last word when no earlier value
// matches.
const std::initializer_list<std::string_view> kKeyWords = {"back", "menu", "search", "other"};
const std::initializer_list<std::string_view> kChannelWords = {"interstitial", "banner", "video"};

// --- reading, one function per command

PlayerInput tap(Args a) {
    expectArgs("tap", a, 1, 2, "tap PATH, or tap X Y");
    // The number of arguments alone decides the form: two are always read as X and Y, so "tap a b"
    // fails on X and is not tried as a path. A single argument is kept as path text and is not
    // looked up here.
    if (a.size() == 2) return Tap{point("tap", a)};
    return Tap{ClipPath{a[0].text}};
}

PlayerInput down(Args a) {
    // Both bounds are 2 because point indexes two arguments unchecked.
    expectArgs("down", a, 2, 2, "down X Y");
    return PointerPress{point("down", a)};
}

PlayerInput move(Args a) {
    expectArgs("move", a, 2, 2, "move X Y");
    return PointerMove{point("move", a)};
}

PlayerInput up(Args a) {
    expectArgs("up", a, 2, 2, "up X Y");
    return PointerRelease{point("up", a)};
}

PlayerInput drag(Args a) {
    expectArgs("drag", a, 2, 2, "drag ITEM PATH");
    const auto item = parseInteger(a[0].text);
    // The range is checked on the 64-bit value, before the cast to int below. Zero and negative
    // items are refused, while the path is passed on as text without being resolved.
    if (!item || *item < 1 || *item > kMaxCount)
        throw ScriptError("drag: ITEM must be a whole number from 1, not " + quotedWord(a[0].text));
    return PanelDrag{static_cast<int>(*item), a[1].text};
}

PlayerInput key(Args a) {
    expectArgs("key", a, 1, 1, "key back|menu|search|other");
    // choice either returns a position in kKeyWords or throws, so the index stays inside kKeys.
    return KeyPress{kKeys[choice("key", a[0], kKeyWords)]};
}

PlayerInput focus(Args a) {
    expectArgs("focus", a, 1, 1, "focus lost|gained");
    // The comparison depends on the order of the words: "gained" is at position 1, and swapping
    // the two would invert the meaning.
    return FocusChange{choice("focus", a[0], {"lost", "gained"}) == 1};
}

PlayerInput network(Args a) {
    expectArgs("network", a, 1, 1, "network up|down");
    // Here the true word comes first, so the test is against 0, not 1 as in focus.
    return NetworkChange{choice("network", a[0], {"up", "down"}) == 0};
}

PlayerInput ads(Args a) {
    constexpr std::string_view usage = "ads interstitial|banner|video fill|nofill, or ads close";
    // The arguments are counted in two stages: this check makes a[0] readable, and the first word
    // then decides the exact number. "ads banner" passes here but fails the later check for two,
    // and "ads close now" fails the check for one.
    expectArgs("ads", a, 1, 2, usage);
    const std::size_t what = choice("ads", a[0], {"interstitial", "banner", "video", "close"});
    // Position 3 is "close", which has no entry in kChannels, so it must return before the array
    // is indexed below.
    if (what == 3) {
        expectArgs("ads", a, 1, 1, usage);
        return AdClose{};
    }
    expectArgs("ads", a, 2, 2, usage);
    return AdFill{kChannels[what], choice("ads", a[1], {"fill", "nofill"}) == 0};
}

// The one list of input commands: isInputCommand and readInput both look here, so an entry makes a
// command known to both. std::less<> lets them search with a string_view without building a
// std::string.
const std::map<std::string, std::function<PlayerInput(Args)>, std::less<>>& readers() {
    static const std::map<std::string, std::function<PlayerInput(Args)>, std::less<>> table = {
        {"tap", tap}, {"down", down},   {"move", move},       {"up", up},   {"drag", drag},
        {"key", key}, {"focus", focus}, {"network", network}, {"ads", ads},
    };
    return table;
}

// --- writing

std::string pointText(platform::Point p) {
    // point() reads back whole numbers only, so coordinates are rounded, halves away from zero:
    // 10.5 is written as 11.
    return std::to_string(std::llround(p.x)) + " " + std::to_string(std::llround(p.y));
}

template <class List, class Value>
std::string wordOf(const List& values, std::initializer_list<std::string_view> words, Value value) {
    // Stops at the last word without comparing it, so a value that matches none of the earlier
    // ones gets that word and `values` is never read past the words' count. For Key::Search the
    // loop stops at 2 and gives "search".
    std::size_t i = 0;
    while (i + 1 < words.size() && values[i] != value) ++i;
    return std::string(words.begin()[i]);
}

// std::visit needs an overload for each alternative of PlayerInput, so a new kind of input does
// not compile until it has one. The words written must be those the reading functions above
// accept.
struct LineWriter {
    std::string operator()(const PointerPress& press) const { return "down " + pointText(press.at); }
    std::string operator()(const PointerMove& move) const { return "move " + pointText(move.at); }
    std::string operator()(const PointerRelease& release) const { return "up " + pointText(release.at); }
    std::string operator()(const Tap& tap) const {
        // get_if gives null when the tap holds a clip path, which leaves the std::get below as the
        // other case.
        if (const auto* p = std::get_if<platform::Point>(&tap.at)) return "tap " + pointText(*p);
        return "tap " + std::get<ClipPath>(tap.at).path;
    }
    std::string operator()(const PanelDrag& drag) const {
        return "drag " + std::to_string(drag.item) + " " + drag.onto;
    }
    std::string operator()(const KeyPress& key) const { return "key " + wordOf(kKeys, kKeyWords, key.key); }
    std::string operator()(const FocusChange& focus) const { return focus.gained ? "focus gained" : "focus lost"; }
    std::string operator()(const NetworkChange& change) const { return change.up ? "network up" : "network down"; }
    std::string operator()(const AdClose&) const { return "ads close"; }
    std::string operator()(const AdFill& fill) const {
        return "ads " + wordOf(kChannels, kChannelWords, fill.channel) + (fill.fill ? " fill" : " nofill");
    }
};

}  // namespace

bool isInputCommand(std::string_view command) { return readers().contains(command); }

PlayerInput readInput(std::string_view command, std::span<const Word> args) {
    const auto it = readers().find(command);
    if (it == readers().end()) throw ScriptError("unknown command " + quotedWord(command));
    return it->second(args);
}

std::string_view inputCommand(const PlayerInput& input) {
    // Indexed by the variant's index, so the order must follow the alternatives of PlayerInput.
    // The static_assert compares only the counts. "ads" stands twice because AdFill and AdClose
    // are separate alternatives of one command.
    static constexpr std::string_view kCommands[] = {"down", "move", "up",    "tap",     "drag",
                                                     "key",  "focus", "network", "ads", "ads"};
    static_assert(std::size(kCommands) == std::variant_size_v<PlayerInput>);
    return kCommands[input.index()];
}

std::string inputLine(const PlayerInput& input) { return std::visit(LineWriter{}, input); }

}  // namespace latchkey::app
