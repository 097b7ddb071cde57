// A level as the checks of its rule rows and scene scripts see it: its tables, its root and the ways
// the engine reaches a room, a hotspot, a close-up and a window from there.
#pragma once

#include <string>

#include "engine/art_check/level_checks.h"
#include "platform/art_check/lint_context.h"

namespace latchkey::artlint {

class LevelScene {
public:
    LevelScene(Lint& lint, const LevelEntry& level, PlacePtr root)
        : lint_(lint), tables_(level.tables), number_(level.number), root_(std::move(root)) {}

    Lint& lint() { return lint_; }
    const engine::LevelTables& tables() const { return tables_; }
    const PlacePtr& root() const { return root_; }
    // "level K: what", the name of a table or script in findings.
    std::string who(const std::string& what) const { return "level " + std::to_string(number_) + ": " + what; }

    static int roomFrame(int room) { return room + 1; }
    // Clip<N> on the root's room frame; null when absent (the level's checks report it).
    PlacePtr room(int room) const;
    // The room whose hotspot range or set-ups hold m<k>; 0 for none.
    int roomOf(int hotspot) const;
    // m<k> in its room, reporting (for `namedBy`) when no room holds it.
    PlacePtr hotspot(int hotspot, const std::string& namedBy);
    // The close-up m<k>_1 as an open hotspot (frame 2) shows it.
    PlacePtr closeup(int hotspot, const std::string& namedBy);
    // The inspection window (artnames::kWindowPanel) on the first room frame, and window n's content in_<n>
    // on its frame n.
    PlacePtr windowPanel() const;
    PlacePtr window(int n) const;

private:
    Lint& lint_;
    const engine::LevelTables& tables_;
    int number_;
    PlacePtr root_;
};

void checkRules(LevelScene& scene);
void checkScripts(LevelScene& scene);

}  // namespace latchkey::artlint
