// The names the code looks for in the art, in one place for the engine and the art lint: the
// children of a level's root, rooms, hotspots, close-ups, panel and windows, and the paths the
// scene scripts name. docs/art-format.md describes the art they are found in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace latchkey::engine::artnames {

inline constexpr const char* kHitArea = "hitMc";      // a close-up's (or room clip's) drop area
inline constexpr const char* kClickArea = "clickmc";  // the area a script arms for a press
inline constexpr const char* kPieceCount = "stxt";    // a panel icon's count of pieces held
inline constexpr const char* kScoreField = "Scoretxt";  // the level's score, in its root
inline constexpr const char* kTimeField = "TimeTxt";    // the seconds left, in its root
inline constexpr const char* kTotalField = "total_txt";  // the result page's score, in its root

inline std::string numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

inline std::string room(int k) { return numbered("Clip", k); }                   // Clip<k>, room k
inline std::string hotspot(int k) { return numbered("m", k); }                   // m<k>, in its room
inline std::string closeup(int k) { return hotspot(k) + "_1"; }                  // m<k>_1, the close-up
inline std::string roomPicture(int k) { return hotspot(k) + "_2"; }              // m<k>_2, seen in the room
inline std::string hitArea(int n) { return numbered(kHitArea, n); }              // hitMc<n>, a numbered drop area
inline std::string object(int item, int piece) {                                  // obj<i>_<p>, to pick up
    return numbered("obj", item) + "_" + std::to_string(piece);
}
inline std::string icon(int item) { return numbered("md", item); }               // md<i>, in the panel
inline std::string panelPlace(int j) { return numbered("nn", j); }               // nn<j>, the panel's places
inline std::string windowContent(int n) { return numbered("in_", n); }           // in_<n>, in the window
inline std::string placedItem(int item) { return numbered("s_", item); }         // s_<i>, a placed item

// One part of a scene script's path ("@room/m3/..", "@level/LeftBtn", "clickmc").
struct PathPart {
    enum class Kind { Room, Level, Parent, Child };
    Kind kind = Kind::Child;
    std::string name;   // of a child
    bool last = false;  // the path's last part
};

// The parts of a path, empty parts (a leading, doubled or trailing "/") left out.
std::vector<PathPart> pathParts(std::string_view path);

}  // namespace latchkey::engine::artnames
