// The queries of the scenario contract, one small function each, found through one table.
#include "app/scenario/queries.h"

#include <cmath>
#include <functional>
#include <map>

#include "app/scenario/error.h"
#include "app/scenario/fields.h"
#include "app/scenario/paths.h"

namespace latchkey::app {
namespace {

using platform::ClipRef;

std::string yesNo(bool value) { return value ? "yes" : "no"; }

void expectNoArgs(std::string_view query, std::span<const Word> args) {
    if (!args.empty()) throw ScriptError(std::string(query) + ": unexpected argument " + quotedWord(args[0].text));
}

// Requires exactly one argument. The reference returned points into the caller's words and is
// valid only as long as they are.
const Word& pathArg(std::string_view query, std::span<const Word> args) {
    if (args.empty()) throw ScriptError(std::string(query) + ": missing PATH");
    if (args.size() > 1) throw ScriptError(std::string(query) + ": unexpected argument " + quotedWord(args[1].text));
    return args[0];
}

// For queries that need a real clip: a path that does not resolve is a ScriptError, which ends the
// run, not an answer of "no". "exists" and "shown" call lookUpPath themselves for that reason.
ClipRef clipArg(ScenarioContext& context, std::string_view query, std::span<const Word> args) {
    return requireClip(context.session.game(), pathArg(query, args).text, query);
}

// Rounds halves away from zero, as the input lines do. Going through an integer also avoids a
// negative zero: -0.3 is written as 0.
std::string rounded(double value) {
    const long long whole = std::llround(value);
    return std::to_string(whole);
}

using Answer = std::function<QueryAnswer(ScenarioContext&, std::string_view, std::span<const Word>)>;

// Marks the answer as not coming from a text field, so it is written without quotes. Only the
// "text" query builds its answer another way.
QueryAnswer plain(std::string text) { return {std::move(text), false}; }

// Maps each query name to its function, which receives the name as well, so messages can carry it
// and one helper can serve several queries. The functions check their own arguments or leave that
// to the helper they call.
const std::map<std::string, Answer, std::less<>>& queries() {
    static const std::map<std::string, Answer, std::less<>> table = {
        {"label", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(clipArg(c, q, a)->currentLabel());
         }},
        {"frame", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(std::to_string(clipArg(c, q, a)->currentFrame()));
         }},
        {"exists", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // The reason for a failed lookup is dropped and becomes "no". A missing or extra
             // argument is still an error, because pathArg runs first.
             return plain(yesNo(bool(lookUpPath(c.session.game(), pathArg(q, a).text).clip)));
         }},
        {"shown", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // Stricter than "visible": the clip must also have some area left after the stage and
             // all masks have cut it. An unresolved path gives "no".
             const ClipRef clip = lookUpPath(c.session.game(), pathArg(q, a).text).clip;
             return plain(yesNo(clip && visiblePart(clip).has_value()));
         }},
        {"position", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // The clip's own origin mapped to the stage, wherever its artwork lies around it. It
             // can differ from "point", which is the centre of a box.
             const platform::Point origin = clipArg(c, q, a)->localToStage({0, 0});
             return plain(rounded(origin.x) + " " + rounded(origin.y));
         }},
        {"point", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // Uses the same dropPoint as a drag's release, so it answers even for a hidden clip
             // as long as that clip has a box.
             const platform::Point at = dropPoint(c.session.game(), pathArg(q, a).text, q);
             return plain(rounded(at.x) + " " + rounded(at.y));
         }},
        {"cursor", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(yesNo(clipArg(c, q, a)->pointerCursor()));
         }},
        {"glow", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(yesNo(clipArg(c, q, a)->glow().has_value()));
         }},
        {"visible", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // Needs a path that resolves, then checks only the visible flags of the clip and its
             // ancestors, not bounds or masks.
             return plain(yesNo(visibleChain(clipArg(c, q, a))));
         }},
        {"text", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             const ClipRef clip = clipArg(c, q, a);
             // Checked before the text is read, so a clip of another kind is an error and not an
             // empty answer. a[0] exists because clipArg has already insisted on one argument.
             if (!clip->isTextField()) throw ScriptError("text: " + a[0].text + " is not a text field");
             return QueryAnswer{clip->text(), true};
         }},
        {"flag", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             // From here to "level", five queries go to levelQuery with their arguments unchecked.
             // The name passed along is what tells them apart.
             return plain(levelQuery(c.session.game(), q, a));
         }},
        {"taken", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(levelQuery(c.session.game(), q, a));
         }},
        {"complete", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(levelQuery(c.session.game(), q, a));
         }},
        {"panel", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(levelQuery(c.session.game(), q, a));
         }},
        {"level", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             return plain(levelQuery(c.session.game(), q, a));
         }},
        {"shell", [](ScenarioContext& c, std::string_view, std::span<const Word> a) {
             return plain(shellQuery(c.session.game(), a));
         }},
        {"screen", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             // The screen's name is the label of the main timeline's current frame.
             return plain(c.session.game().mainTimeline()->currentLabel());
         }},
        {"locked", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             return plain(yesNo(c.session.game().inputLocked()));
         }},
        {"level-object", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             return plain(c.session.game().levelObjectName());
         }},
        {"slot", [](ScenarioContext& c, std::string_view, std::span<const Word> a) {
             if (a.size() != 1) throw ScriptError("slot: usage: slot N");
             const auto n = parseInteger(a[0].text);
             // Zero is allowed. "-1", "2x" and a number too large for 64 bits all end here, the
             // last two because parseInteger returns nothing for them.
             if (!n || *n < 0) throw ScriptError("slot: N must be a whole number from 0, not " + quotedWord(a[0].text));
             return plain(slotState(c.session.stores(), *n));
         }},
        {"url", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             const auto& opened = c.services.urls.opened();
             // Gives the most recently opened address. The empty test must come first, since
             // back() on an empty list is undefined.
             return plain(opened.empty() ? "none" : opened.back());
         }},
        {"urls", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             return plain(std::to_string(c.services.urls.opened().size()));
         }},
        {"sounds", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             // Counts starts of the sound named "Button" only; other sounds do not change the
             // answer.
             return plain(std::to_string(c.services.sound.startedCount("Button")));
         }},
        {"ad", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             // There is no default case, so a compiler that checks switches can point out a new
             // enumerator. None leaves the switch and reaches the "none" below; the banner has its
             // own query.
             switch (c.session.ads().onScreen()) {
                 case platform::AdOnScreen::Interstitial: return plain("interstitial");
                 case platform::AdOnScreen::Video: return plain("video");
                 case platform::AdOnScreen::None: break;
             }
             return plain("none");
         }},
        {"banner", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             return plain(c.session.ads().bannerShown() ? "shown" : "hidden");
         }},
        {"exited", [](ScenarioContext& c, std::string_view q, std::span<const Word> a) {
             expectNoArgs(q, a);
             return plain(yesNo(c.session.app().exited()));
         }},
    };
    return table;
}

}  // namespace

std::string slotState(const platform::StoreFolder& stores, std::int64_t level) {
    // Level 3 is looked up as "torvi3". The answer tells whether data is held, not whether it can
    // be loaded.
    return stores.holdsData("torvi" + std::to_string(level)) ? "saved" : "empty";
}

QueryAnswer answerQuery(ScenarioContext& context, std::span<const Word> words) {
    // Must come before words[0] is read below.
    if (words.empty()) throw ScriptError("missing QUERY");
    const auto& table = queries();
    const auto it = table.find(words[0].text);
    if (it == table.end()) throw ScriptError("unknown query " + quotedWord(words[0].text));
    // The function gets the words after the name. For a query of one word subspan(1) is an empty
    // span, which is what expectNoArgs looks for.
    return it->second(context, words[0].text, words.subspan(1));
}

}  // namespace latchkey::app
