// The lint's text check on small arts laid out with the game's font: a text that wraps below its box,
// a word wider than its box, a HUD field whose widest value overflows or runs into its label, and the
// same texts made to fit (a wider box, a shrinking field).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/art_loader.h"
#include "tools/art_lint/text_fit.h"

namespace latchkey::artlint {
namespace {

struct FitCase {
    const char* name;
    const char* elements;  // the elements of the main symbol (and a label symbol, "Label", beside it)
    std::vector<std::string> findings;
};

const std::vector<FitCase> kFitCases = {
    {"short_text_fits", R"({ "text": "Open", "box": [0, 0, 200, 24], "size": 16 })", {}},
    {"wraps_below_its_box",
     R"({ "text": "pull the drawer", "box": [0, 0, 80, 18], "size": 14, "bold": true })",
     {"art.json: symbol Main: element 1: text \"pull the drawer\" overflows its box (needs 62 x 34 at size 14, its "
      "box is 80 x 18)"}},
    {"word_wider_than_its_box", R"({ "text": "DOOR", "name": "sign", "box": [0, 0, 26, 14], "size": 10, "bold": true })",
     {"art.json: symbol Main: element 1 (sign): text \"DOOR\" overflows its box (needs 34 x 12 at size 10, its box "
      "is 26 x 14)"}},
    {"shrinking_text_fits",
     R"({ "text": "pull the drawer", "box": [0, 0, 80, 18], "size": 14, "bold": true, "fit": "shrink" })", {}},
    {"wrapped_text_in_a_tall_box_fits", R"({ "text": "pull the drawer", "box": [0, 0, 80, 40], "size": 14 })", {}},
    {"score_too_wide_at_five_digits",
     R"({ "text": "0", "name": "Scoretxt", "box": [510, 12, 60, 28], "size": 22, "bold": true, "align": "right" })",
     {"art.json: symbol Main: element 1 (Scoretxt): its widest value \"99999\" overflows its box (needs 75 x 26 at "
      "size 22, its box is 60 x 28)"}},
    {"score_runs_into_its_label",
     R"({ "clip": "Label", "at": [456, 6] },
        { "text": "0", "name": "Scoretxt", "box": [500, 12, 70, 28], "size": 20, "bold": true, "fit": "shrink" })",
     {"art.json: symbol Main: element 2 (Scoretxt): its widest value \"99999\" runs into the text \"SCORE\""}},
    {"score_beside_its_label",
     R"({ "clip": "Label", "at": [456, 6] },
        { "text": "0", "name": "Scoretxt", "box": [512, 12, 60, 28], "size": 22, "bold": true, "align": "right",
          "fit": "shrink" })",
     {}},
    {"time_at_its_full_value", R"({ "text": "0", "name": "TimeTxt", "box": [0, 0, 30, 28], "size": 22, "bold": true })",
     {"art.json: symbol Main: element 1 (TimeTxt): its widest value \"480\" overflows its box (needs 45 x 26 at size "
      "22, its box is 30 x 28)"}},
    {"box_that_shows_nothing_is_passed", R"({ "text": "marker", "box": [0, 0, 100, 0.1], "size": 1 })", {}},
};

TEST(TextFit, FindsTextThatOverflowsItsBox) {
    std::string error;
    const std::unique_ptr<platform::TextMetrics> font = platform::openGameFontMetrics(error);
    ASSERT_TRUE(font) << error;
    for (const FitCase& c : kFitCases) {
        const std::string art = std::string(R"({ "main": "Main", "symbols": {
            "Label": { "elements": [ { "text": "SCORE", "box": [8, 13, 50, 16], "size": 12, "bold": true } ] },
            "Main": { "elements": [ )") + c.elements + " ] } } }";
        const platform::ArtLoadResult loaded = platform::loadArtSources({{"art.json", art}});
        ASSERT_TRUE(loaded.art) << c.name << ": " << loaded.error;
        EXPECT_EQ(lintTextFit(*loaded.art, *font), c.findings) << "case " << c.name;
    }
}

}  // namespace
}  // namespace latchkey::artlint
