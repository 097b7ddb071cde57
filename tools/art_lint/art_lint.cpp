// The lint's entry points and its command line.
#include "tools/art_lint/art_lint.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/art_loader.h"
#include "platform/text_layout.h"
#include "shell/level_art_contract.h"
#include "shell/shell_contract.h"
#include "tools/art_lint/text_fit.h"

namespace latchkey::artlint {

namespace {

// Carries the art lint from its arguments to an exit code. runLint settles the folders and levels
// first, loads all folders as one art, opens the font, and only then runs the checks. Its findings
// are those of lintGame, which is lintShell followed by lintLevel for each level passed, with the
// text overflows of lintTextFit after them. Findings go to one stream and the summary and errors
// to the other, so a caller can read the findings on their own.
const char* const kUsage =
    "usage: latchkey-art-lint [--art FOLDER]... [FOLDER]... [--level K]...\n"
    "Checks the art in the folders (loaded as one art) against the shell's screens and the levels'\n"
    "tables and scene scripts, and lays out every text with the game's font to find those that overflow\n"
    "their boxes. Prints one line per finding; exits 0 when clean, 1 when something was found, 2 for\n"
    "bad arguments, art the loader refuses or no font to lay out with.\n";

}  // namespace

std::vector<std::string> lintShell(const platform::ArtLibrary& art, int shellLevels) {
    return shellArtFaults(art, shellLevels);
}

std::vector<std::string> lintLevel(const platform::ArtLibrary& art, const LevelEntry& level) {
    return levelArtFaults(art, level);
}

std::vector<std::string> lintGame(const platform::ArtLibrary& art, const std::vector<LevelEntry>& levels,
                                  int shellLevels) {
    // Lines are appended as they come, shell first, without sorting or dropping repeats.
    std::vector<std::string> all = lintShell(art, shellLevels);
    for (const LevelEntry& level : levels) {
        const auto lines = lintLevel(art, level);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
}

int runLint(const std::vector<std::string>& args, const std::vector<LevelEntry>& levels, int shellLevels,
            std::ostream& out, std::ostream& err) {
    std::vector<std::filesystem::path> folders;
    std::vector<int> only;
    // Returns the exit code, so a caller can report and leave in one statement.
    auto bad = [&err](const std::string& message) {
        err << "latchkey-art-lint: " << message << "\n" << kUsage;
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            return 0;
        }
        if (arg == "--art" || arg == "--level") {
            if (i + 1 >= args.size()) return bad(arg + " needs a value");
            // Moves past the value so the loop doesn't read it again as a folder. The value is
            // taken whatever it looks like, even with a leading dash.
            const std::string& value = args[++i];
            if (arg == "--art") {
                folders.emplace_back(value);
                continue;
            }
            // stoi stops at the first character that isn't part of the number: "2x" gives 2 with
            // `used` at 1 against a size of 2, and is refused. An empty value throws, leaving
            // `used` equal to its size of 0, hence the separate test for empty.
            std::size_t used = 0;
            int number = 0;
            try {
                number = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != value.size() || value.empty())
                return bad("--level needs a level number, not \"" + value + "\"");
            only.push_back(number);
            continue;
        }
        if (arg.rfind("--art=", 0) == 0) {
            folders.emplace_back(arg.substr(6));
            continue;
        }
        if (!arg.empty() && arg[0] == '-') return bad("unknown option " + arg);
        folders.emplace_back(arg);
    }
    if (folders.empty()) return bad("no art folder given");
    for (const auto& folder : folders) {
        // With an error code, a path that can't be examined counts as not a folder instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return bad(folder.string() + " is not a folder");
    }
    // Levels are checked in the order they were asked for, and a number given twice is checked
    // twice.
    std::vector<LevelEntry> chosen;
    for (int number : only) {
        bool known = false;
        for (const LevelEntry& level : levels) {
            if (level.number != number) continue;
            chosen.push_back(level);
            known = true;
        }
        if (!known) return bad("no level " + std::to_string(number));
    }
    if (only.empty()) chosen = levels;

    const platform::ArtLoadResult loaded = platform::loadArtFolders(folders, shellArtValues(shellLevels));
    if (!loaded.art) {
        err << "latchkey-art-lint: the art is refused: " << loaded.error << "\n";
        return 2;
    }
    std::string fontError;
    const std::unique_ptr<platform::TextMetrics> font = platform::openGameFontMetrics(fontError);
    if (!font) {
        err << "latchkey-art-lint: cannot lay out the texts: " << fontError << "\n";
        return 2;
    }
    // --level narrows only the level checks: the shell is still checked for its full count of
    // levels, and the texts of the whole art are laid out.
    std::vector<std::string> findings = lintGame(*loaded.art, chosen, shellLevels);
    const std::vector<std::string> overflows = lintTextFit(*loaded.art, *font);
    findings.insert(findings.end(), overflows.begin(), overflows.end());
    for (const std::string& line : findings) out << line << "\n";
    if (findings.empty()) {
        err << "latchkey-art-lint: the art agrees with the code (shell and " << chosen.size() << " level"
            << (chosen.size() == 1 ? "" : "s") << ") and every text fits its box\n";
        return 0;
    }
    err << "latchkey-art-lint: " << findings.size() << " finding" << (findings.size() == 1 ? "" : "s") << "\n";
    return 1;
}

}  // namespace latchkey::artlint
