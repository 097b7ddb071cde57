// Start values of a level's progress, and reading its flag references.
#include "engine/progress/progress_state.h"

namespace latchkey::engine {

// Builds the starting progress from a level's tables and turns flag references into 0 or 1. The
// flag and piece sets are sized and filled first, because completionValues runs last and reads
// them through valueOf to record the conditions at the reset.
ProgressState ProgressState::fresh(const LevelTables& tables) {
    ProgressState s;
    s.flags = FlagSet(tables.flagCount);
    s.piecesTaken = Numbered<FlagSet>(tables.itemCount);
    for (int item = 1; item <= tables.itemCount; ++item) s.piecesTaken.at(item) = FlagSet(tables.piecesOf(item));
    s.finishedHotspots = FlagSet(tables.hotspotCount);
    for (int k = 1; k <= tables.hotspotCount; ++k)
        if (tables.initialComplete.isSet(k)) s.finishedHotspots.raise(k);
    s.roomFrame = tables.firstRoomFrame();
    s.arrowsByFrame = tables.buttons;
    s.arrowsByFrame.resize(tables.roomCount);
    s.itemTotal = tables.itemCount;
    s.conditionsAtReset = s.completionValues(tables);
    return s;
}

int ProgressState::valueOf(const FlagRef& ref) const {
    if (ref.kind == FlagRef::Kind::Flag) return flags.isSet(ref.number) ? 1 : 0;
    // An item number with no piece set gives a null pointer here, which counts as not taken.
    const FlagSet* pieces = piecesTaken.find(ref.number);
    return pieces && pieces->isSet(ref.piece) ? 1 : 0;
}

Numbered<std::vector<int>> ProgressState::completionValues(const LevelTables& tables) const {
    // A hotspot without completion conditions keeps an empty row, so row k still belongs to
    // hotspot k.
    Numbered<std::vector<int>> rows(tables.hotspotCount);
    for (int k = 1; k <= tables.hotspotCount; ++k)
        if (const auto* refs = tables.completion.find(k))
            for (const auto& ref : *refs) rows.at(k).push_back(valueOf(ref));
    return rows;
}

}  // namespace latchkey::engine
