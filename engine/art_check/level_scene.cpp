// How the engine reaches a level's rooms, hotspots, close-ups and windows from its root.
#include "engine/art_check/level_scene.h"
#include "engine/art_names.h"

#include <algorithm>

namespace latchkey::artlint {

namespace {
std::string hotspotName(int k) { return engine::artnames::hotspot(k); }
}  // namespace

// Room r sits one frame further on the root: room 1 is Clip1 on frame 2, room 3 is Clip3 on frame
// 4.
PlacePtr LevelScene::room(int room) const { return lint_.find(root_, engine::artnames::room(room), roomFrame(room)); }

int LevelScene::roomOf(int hotspot) const {
    // Rooms are tried in ascending order, so a hotspot held by two rooms resolves to the
    // lower-numbered one.
    for (int r = 1; r <= tables_.rooms.count(); ++r) {
        const engine::RoomTable& room = tables_.rooms.at(r);
        // Both ends of the range count; a hotspot outside it still belongs to the room if its
        // set-ups list it.
        const bool inRange = hotspot >= room.firstHotspot && hotspot <= room.lastHotspot;
        const bool setUp = std::find(room.setups.begin(), room.setups.end(), hotspot) != room.setups.end();
        if (inRange || setUp) return static_cast<int>(r);
    }
    return 0;
}

PlacePtr LevelScene::hotspot(int hotspot, const std::string& namedBy) {
    const int r = roomOf(hotspot);
    // Only this case is reported here, since room 0 has no clip to look in.
    if (r == 0) {
        lint_.report(root_, "no room of the rooms table holds " + hotspotName(hotspot), namedBy);
        return nullptr;
    }
    const PlacePtr clip = room(r);
    return clip ? lint_.find(clip, hotspotName(hotspot), 1) : nullptr;
}

PlacePtr LevelScene::closeup(int hotspot, const std::string& namedBy) {
    // The parameter hides the method of the same name, hence `this->`; a null result has already
    // ended the search.
    const PlacePtr clip = this->hotspot(hotspot, namedBy);
    return clip ? lint_.find(clip, engine::artnames::closeup(hotspot), 2) : nullptr;
}

PlacePtr LevelScene::windowPanel() const { return lint_.find(root_, engine::artnames::kWindowPanel, roomFrame(1)); }

PlacePtr LevelScene::window(int n) const {
    const PlacePtr panel = windowPanel();
    // Number and frame go together: window 3 is in_3 on the panel's frame 3.
    return panel ? lint_.find(panel, engine::artnames::windowContent(n), n) : nullptr;
}

}  // namespace latchkey::artlint
