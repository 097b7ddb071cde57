// Each level's art checks, from the main timeline through the shell's level holder.
#include "shell/level_art_contract.h"

#include <algorithm>

#include "shell/shell_contract.h"

namespace latchkey {

namespace {

// Checks the art of the levels that have a root symbol of their own and folds the faults into one
// refusal message. levelArtFaults goes from the main symbol to the level's root and runs the
// checks there, with a resolver and findings made afresh for each call, so nothing carries over
// between levels. levelArtRefusal adds a paragraph for each level with faults and returns an empty
// string when there are none.
constexpr std::size_t kFaultsShown = 10;

std::string rootName(int number) { return "Level" + std::to_string(number) + "Root"; }

}  // namespace

std::vector<std::string> levelArtFaults(const platform::ArtLibrary& art, const artlint::LevelEntry& level) {
    artlint::ArtResolver resolver(art);
    artlint::Findings findings;
    artlint::Lint lint(resolver, findings);
    const platform::Symbol* main = art.find(art.mainSymbol);
    // Without a main symbol the search starts from null. When no root comes back the checks are
    // skipped, and the caller gets whatever the search itself recorded.
    if (const artlint::PlacePtr root = artlint::levelRoot(lint, main ? artlint::Lint::root(*main) : nullptr, level.number))
        artlint::checkLevelRoot(lint, root, level);
    return findings.lines();
}

bool artHoldsLevel(const platform::ArtLibrary& art, int number) { return art.find(rootName(number)) != nullptr; }

std::string levelArtRefusal(const platform::ArtLibrary& art, const std::vector<artlint::LevelEntry>& levels) {
    std::string refusal;
    for (const artlint::LevelEntry& level : levels) {
        if (!artHoldsLevel(art, level.number)) continue;
        const auto faults = levelArtFaults(art, level);
        if (faults.empty()) continue;
        // Not null, since artHoldsLevel has just found the same symbol.
        const platform::Symbol* root = art.find(rootName(level.number));
        if (!refusal.empty()) refusal += "\n";
        refusal += "the art of level " + std::to_string(level.number) + " (" + rootName(level.number) + " in " +
                   root->file + ") lacks what the game needs; the art lint finds the same " +
                   std::to_string(faults.size()) + " fault" + (faults.size() == 1 ? "" : "s") + ":";
        // The first faults say what is wrong; the lint lists every one.
        const std::size_t shown = std::min(faults.size(), kFaultsShown);
        for (std::size_t i = 0; i < shown; ++i) refusal += "\n  " + faults[i];
        // With 13 faults the heading says 13, ten lines follow and this one adds "and 3 more";
        // with exactly ten it is left out.
        if (shown < faults.size())
            refusal += "\n  ... and " + std::to_string(faults.size() - shown) +
                       " more (latchkey-art-lint on the art folders lists them all)";
    }
    return refusal;
}

}  // namespace latchkey
