// Start values of a level's progress, and reading its flag references.
#include "engine/progress/progress_state.h"

#include <algorithm>

namespace latchkey::engine {

ProgressState ProgressState::fresh(const LevelTables& tables) {
    ProgressState s;
    s.HIT_ID_ARR.assign(static_cast<std::size_t>(tables.flagCount) + 1, 0);
    s.OBJECTTAKE_ARR.assign(static_cast<std::size_t>(tables.itemCount) + 1, {});
    for (int item = 1; item <= tables.itemCount; ++item) {
        const auto k = static_cast<std::size_t>(item);
        const int pieces = k < tables.piecesPerItem.size() ? std::max(tables.piecesPerItem[k], 1) : 1;
        s.OBJECTTAKE_ARR[k].assign(static_cast<std::size_t>(pieces) + 1, 0);
    }
    s.COMPLETE_ARR = tables.initialComplete;
    s.COMPLETE_ARR.resize(static_cast<std::size_t>(tables.hotspotCount) + 1, 0);
    s.COMPLETE_ARR[0] = 0;
    s.GME_FRAME = tables.firstRoomFrame();
    s.GME_BTNARR = tables.buttons;
    s.GME_BTNARR.resize(static_cast<std::size_t>(tables.lastRoomFrame()) + 1, ButtonRow{});
    s.GME_TOTAL = tables.itemCount;
    s.ZOOM_COMPLETE_ARR = s.completionValues(tables);
    return s;
}

int ProgressState::valueOf(const FlagRef& ref) const {
    const auto n = static_cast<std::size_t>(ref.number);
    if (ref.kind == FlagRef::Kind::Flag) return n > 0 && n < HIT_ID_ARR.size() ? HIT_ID_ARR[n] : 0;
    if (n == 0 || n >= OBJECTTAKE_ARR.size()) return 0;
    const auto& row = OBJECTTAKE_ARR[n];
    const auto p = static_cast<std::size_t>(ref.piece);
    return p > 0 && p < row.size() ? row[p] : 0;
}

std::vector<std::vector<int>> ProgressState::completionValues(const LevelTables& tables) const {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(tables.hotspotCount) + 1);
    for (int k = 1; k <= tables.hotspotCount; ++k) {
        auto& row = rows[static_cast<std::size_t>(k)];
        row.push_back(0);  // slot 0
        if (static_cast<std::size_t>(k) < tables.completion.size())
            for (const auto& ref : tables.completion[static_cast<std::size_t>(k)]) row.push_back(valueOf(ref));
    }
    return rows;
}

}  // namespace latchkey::engine
