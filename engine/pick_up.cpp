// Offering objects in a scene and taking them: a taken object vanishes, its picture flies to the
// panel (to the level's flight target) and the item takes the first place. Pieces of the one
// multi-piece item share an icon that counts them.
#include "engine/level.h"
#include "engine/art_names.h"

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
constexpr platform::TimeMs kPanelHomeMs = 200;
constexpr platform::TimeMs kFlightMs = 500;

std::string objectName(int item, int piece) { return artnames::object(item, piece); }

bool pieceTaken(const ProgressState& state, int item, int piece) {
    return state.valueOf(FlagRef::item(item, piece)) == 1;
}
}  // namespace

void Level::SINGLE_OBJECT_PROC_FUN(const ClipRef& container, const std::vector<int>& items) {
    for (int item : items) {
        ClipRef object = container->child(objectName(item, 0));
        if (pieceTaken(*this, item, 1)) {
            object->setVisible(false);
            continue;
        }
        object->setPointerCursor(true);
        valuesOf(object).num = item;
        object->addListener(ClipEvent::Click, key("S_CLIP_FUN"),
                            clipHandler([](Level& level, const ClipRef& pressed) { level.S_CLIP_FUN(pressed); }));
    }
}

void Level::MULTIPLE_OBJECT_PROC_FUN(const ClipRef& container, const std::vector<int>& items,
                                     const std::vector<std::vector<int>>& pieces) {
    for (std::size_t j = 0; j < items.size() && j < pieces.size(); ++j) {
        const int item = items[j];
        for (int piece : pieces[j]) {
            ClipRef object = container->child(objectName(item, piece));
            if (pieceTaken(*this, item, piece)) {
                object->setVisible(false);
                continue;
            }
            object->setPointerCursor(true);
            valuesOf(object).num = item;
            object->addListener(ClipEvent::Click, key("SM_CLIP_FUN"),
                                clipHandler([](Level& level, const ClipRef& pressed) { level.SM_CLIP_FUN(pressed); }));
        }
    }
}

void Level::flyToPanel(int item, bool firstPiece) {
    ClipRef called = GME_CAL_CLIP;
    called->gotoAndStop(item);
    const platform::Point at = called->parent()->pointerPosition();
    called->setPosition(at.x, at.y);
    called->setVisible(true);
    services_.tweens.to(GME_PAN_CLIP, {std::nullopt, 0.0}, kPanelHomeMs, platform::Ease::Default);
    std::function<void()> landed = firstPiece ? std::function<void()>([weak = weak_from_this(), item] {
        if (auto self = weak.lock()) self->zoomfun2(item);
    })
                                              : action(&Level::zoomfun1);
    services_.tweens.to(called, {tables_.flightX, tables_.flightY}, kFlightMs, platform::Ease::SineIn,
                        std::move(landed));
}

void Level::S_CLIP_FUN(const ClipRef& object) {
    const int item = valuesOf(object).num;
    object->setVisible(false);
    const auto i = static_cast<std::size_t>(item);
    if (i == 0 || i >= OBJECTTAKE_ARR.size() || OBJECTTAKE_ARR[i].size() < 2) return;
    OBJECTTAKE_ARR[i][1] = 1;
    IN_WIN_OBJ_FUN();
    GME_ARRAY.insert(GME_ARRAY.begin(), item);
    // The single item's flight leaves input on.
    flyToPanel(item, false);
}

void Level::zoomfun1() {
    GME_CAL_CLIP->setPosition(1000, 800);
    EnabledFunc();
    OBJ_ARRANGE_FUN();
}

void Level::SM_CLIP_FUN(const ClipRef& object) {
    const int item = valuesOf(object).num;
    const std::string& name = object->name();
    const auto underscore = name.rfind('_');
    const int piece = underscore == std::string::npos ? 0 : std::atoi(name.c_str() + underscore + 1);
    object->setVisible(false);
    const auto i = static_cast<std::size_t>(item);
    const auto p = static_cast<std::size_t>(piece);
    if (i == 0 || i >= OBJECTTAKE_ARR.size() || p == 0 || p >= OBJECTTAKE_ARR[i].size()) return;
    ClipRef md = icon(item);
    ClipRef count = md->child(artnames::kPieceCount);
    if (valuesOf(md).count == 0 && SameCount == 0) {
        valuesOf(md).count = 1;
        SameCount = 1;
        OBJECTTAKE_ARR[i][p] = 1;
        md->setVisible(true);
        IN_WIN_OBJ_FUN();
        GME_ARRAY.insert(GME_ARRAY.begin(), item);
        DisabledFunc();
        flyToPanel(item, true);
        count->setVisible(true);
        count->setText(std::to_string(SameCount));
        return;
    }
    // Further pieces join the icon already in the panel: no flight, no new place.
    OBJECTTAKE_ARR[i][p] = 1;
    SameCount += 1;
    md->setVisible(true);
    IN_WIN_OBJ_FUN();
    count->setVisible(true);
    count->setText(std::to_string(SameCount));
}

void Level::zoomfun2(int item) {
    GME_CAL_CLIP->setPosition(1000, 800);
    EnabledFunc();
    ClipRef count = icon(item)->child(artnames::kPieceCount);
    count->setVisible(true);
    count->setText(std::to_string(SameCount));
    OBJ_ARRANGE_FUN();
}

}  // namespace latchkey::engine
