// The art lint's command line: art folders in, one line per finding out, and the exit code CI reads
// (0 clean, 1 findings, 2 bad arguments or refused art).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/lint_fixture.h"

namespace latchkey::artlint::testing {
namespace {

namespace fs = std::filesystem;

// Runs runLint() in the test process on art folders written to a temporary directory, and checks
// the exit code, stdout and stderr apart from each other. A test writes its art with folder(),
// hands the returned path to run() among the arguments, and compares the Run that comes back.
// SetUp() has to make dir_ before folder() can write below it, and TearDown() removes the whole
// tree. The level list and the shell's level count are the same for every run, so only the
// arguments and the art on disk vary.
class ArtLintProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "latchkey_lint_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern must be a writable
        // buffer and names the real directory only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Writes the art as one file of a folder under the test's folder, and returns the folder.
    std::string folder(const std::string& name, const std::string& text) {
        const fs::path at = dir_ / name;
        fs::create_directories(at);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader is given the path.
        std::ofstream(at / "art.json") << text;
        return at.string();
    }

    struct Run {
        // -1 is none of the lint's exit codes, so a Run that was never filled in cannot pass for a
        // result.
        int code = -1;
        std::string out;
        std::string err;
    };
    Run run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        Run r;
        r.code = runLint(args, {cleanLevel()}, kFixtureShellLevels, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    fs::path dir_;
};

TEST_F(ArtLintProgram, CleanArtExitsZeroAndPrintsNoFinding) {
    const std::string art = folder("clean", cleanArt().dump());
    // The three ways to name a folder must act alike; the last also narrows the run to level 1.
    for (const auto& args : {std::vector<std::string>{art}, std::vector<std::string>{"--art", art},
                             std::vector<std::string>{"--art=" + art, "--level", "1"}}) {
        const Run r = run(args);
        EXPECT_EQ(r.code, 0) << "expected exit 0 for clean art, got " << r.code << "; err: " << r.err;
        EXPECT_EQ(r.out, "") << "expected no finding on stdout";
    }
}

TEST_F(ArtLintProgram, FindingsExitOneOneLineEach) {
    Json art = cleanArt();
    removeElement(art, "Main", "play_btn");
    removeElement(art, "Room1", "obj1_0");
    const Run r = run({folder("broken", art.dump())});
    EXPECT_EQ(r.code, 1) << "expected exit 1 when something is found; err: " << r.err;
    // One removal breaks the shell's screens and the other breaks level 1, so this text also pins
    // the order: shell findings come before level findings.
    const std::string expected =
        "Main: no child \"play_btn\" on frame 2 \"a2\"; named by the shell's play page (MainClass::showPlayPage)\n"
        "Room1: no child \"obj1_0\" on frame 1 (at Main/StartGameMc/MainGameMc1/Clip1); named by level 1: room 1's "
        "room items (roomEntry)\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_NE(r.err.find("2 findings"), std::string::npos) << "expected a count on stderr, got: " << r.err;
}

// Several folders load as one art: the shell's folder and a level's.
TEST_F(ArtLintProgram, FoldersLoadAsOneArt) {
    Json art = cleanArt();
    Json level = Json::object();
    // The symbol is copied before it is erased below, so the two folders together hold it exactly
    // once.
    level["symbols"]["Level1Root"] = art["symbols"]["Level1Root"];
    art["symbols"].erase("Level1Root");
    const Run r = run({"--art", folder("shell", art.dump()), "--art", folder("level", level.dump())});
    EXPECT_EQ(r.code, 0) << "expected the two folders to make the clean art; out: " << r.out << " err: " << r.err;
}

TEST_F(ArtLintProgram, RefusedArtExitsTwoWithTheLoadersMessage) {
    const Run r = run({folder("refused", "{ \"symbols\": { \"Main\": { \"frames\": 0 } } }")});
    EXPECT_EQ(r.code, 2) << "expected exit 2 for art the loader refuses";
    // Only the lint's own prefix is matched; the loader's wording after it may change.
    EXPECT_NE(r.err.find("the art is refused: "), std::string::npos) << "got: " << r.err;
    EXPECT_EQ(r.out, "");
}

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

TEST_F(ArtLintProgram, BadArgumentsExitTwo) {
    const std::string art = folder("clean", cleanArt().dump());
    // The art used here is clean, so exit 2 can come only from the arguments. Messages are matched
    // as substrings, which lets the last case ignore the random directory in front of "missing".
    const BadArguments cases[] = {
        {"nothing", {}, "no art folder given"},
        {"unknown option", {"--fast", art}, "unknown option --fast"},
        {"--art without a folder", {"--art"}, "--art needs a value"},
        {"--level without a number", {art, "--level"}, "--level needs a value"},
        {"--level not a number", {art, "--level", "one"}, "--level needs a level number, not \"one\""},
        {"--level with no such level", {art, "--level", "4"}, "no level 4"},
        {"a folder that is not there", {(dir_ / "missing").string()}, "missing is not a folder"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.name << ": expected exit 2, got " << r.code;
        EXPECT_NE(r.err.find(c.message), std::string::npos)
            << c.name << ": expected \"" << c.message << "\", got: " << r.err;
        // Refused art also exits 2 but prints no usage, so this tells the two apart.
        EXPECT_NE(r.err.find("usage: "), std::string::npos) << c.name << ": expected the usage";
    }
}

TEST_F(ArtLintProgram, HelpExitsZero) {
    const Run r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    // rfind from position 0 matches only at the very start, and help goes to stdout, not stderr.
    EXPECT_EQ(r.out.rfind("usage: latchkey-art-lint", 0), 0u) << "got: " << r.out;
}

}  // namespace
}  // namespace latchkey::artlint::testing
