// Splitting scenario lines into words, and reading their numbers, as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/error.h"
#include "app/scenario/words.h"

namespace latchkey::app {
namespace {

// Runs tables of scenario lines and words through the splitter, the joiner and the integer reader.
// Split results and expected words both pass through one helper that renders a word list as a
// single string, so one comparison covers the text, the number of words and the quoted mark.
// Broken quotes are expected to throw, with the message compared in full.
std::string describe(const std::vector<Word>& words) {
    std::string out;
    // The line print text "a b" renders as <print><text><q:a b>, so a quoted word never compares
    // equal to a bare one of the same text.
    for (const Word& w : words) out += (w.quoted ? "<q:" : "<") + w.text + ">";
    return out;
}

TEST(ScenarioWords, SplitsLinesAsTheContractSays) {
    struct Row {
        const char* line;
        std::vector<Word> words;
    };
    const std::vector<Row> rows = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"wait 100", {{"wait"}, {"100"}}},
        {"  tap   @level/Clip2/m10  ", {{"tap"}, {"@level/Clip2/m10"}}},
        {"wait 6000   # loader, its ad", {{"wait"}, {"6000"}}},
        {"wait 10#no space before the comment", {{"wait"}, {"10"}}},
        {"expect text @level/TimeTxt = \"479\"", {{"expect"}, {"text"}, {"@level/TimeTxt"}, {"="}, {"479", true}}},
        {"print text \"a b\"", {{"print"}, {"text"}, {"a b", true}}},
        {"expect label x = \"# not a comment\"", {{"expect"}, {"label"}, {"x"}, {"="}, {"# not a comment", true}}},
        {"expect text x = \"\"", {{"expect"}, {"text"}, {"x"}, {"="}, {"", true}}},
        {"tick\r", {{"tick"}}},
        {"tap\t10\t20", {{"tap"}, {"10"}, {"20"}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(describe(splitLine(row.line)), describe(row.words)) << "line: " << row.line;
    }
}

TEST(ScenarioWords, RefusesBrokenQuotes) {
    struct Row {
        const char* line;
        const char* error;
    };
    const std::vector<Row> rows = {
        {"print text \"open", "a quote is not closed"},
        {"print text ab\"c\"", "a quote inside a word"},
        {"print text \"a\"b", "a closing quote must end its word"},
    };
    for (const Row& row : rows) {
        try {
            splitLine(row.line);
            // Reached only when the split returns; a throw of ScriptError skips it and goes to the
            // message check.
            ADD_FAILURE() << "expected the error \"" << row.error << "\" for: " << row.line;
        } catch (const ScriptError& error) {
            // The std::string makes this compare characters; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(error.what()), row.error) << "line: " << row.line;
        }
    }
}

TEST(ScenarioWords, JoinsWordsAsTheyWereWritten) {
    const std::vector<Word> words = {{"text"}, {"a b", true}, {"x"}};
    // The quotes come back from the word's quoted mark, as its text holds only a b.
    EXPECT_EQ(joinWords(words), "text \"a b\" x");
    EXPECT_EQ(joinWords({}), "");
}

TEST(ScenarioWords, ReadsDecimalIntegersOnly) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Leading zeros stay decimal, so 007 is 7, and twenty nines exceed the 64-bit maximum of about
    // 9.2e18, which gives no value rather than a wrapped one.
    const std::vector<Row> rows = {
        {"0", 0},          {"42", 42},           {"-7", -7},          {"007", 7},
        {"", std::nullopt}, {"-", std::nullopt}, {"+5", std::nullopt}, {"1.5", std::nullopt},
        {"0x10", std::nullopt}, {"12a", std::nullopt}, {" 1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(parseInteger(row.text), row.value) << "text: \"" << row.text << "\"";
}

}  // namespace
}  // namespace latchkey::app
