// The names the code looks for in the art, in one place for the engine, the solver and the art lint:
// the children of a level's root, its frame labels, rooms, hotspots, close-ups, panel and windows,
// and the paths the scene scripts name. docs/art-format.md describes the art they are found in.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace latchkey::engine::artnames {

// --- the children of a level's root
inline constexpr const char* kWindowPanel = "IN_WIN_PAN";    // the inspection window
inline constexpr const char* kCloseButton = "CloseBtn";      // the inspection window's close button
inline constexpr const char* kInventoryPanel = "PAN_MC";     // the inventory panel, holding:
inline constexpr const char* kPanelContent = "CONT_MC";      //   its scrolled content, the icons
inline constexpr const char* kScrollUp = "Up_Arr";           //   its scroll arrows
inline constexpr const char* kScrollDown = "Down_Arr";
inline constexpr const char* kCarriedPicture = "called";     // the picture of an item that flies or is dragged
inline constexpr const char* kHomeButton = "HOME_BTN";       // the head-up display's buttons
inline constexpr const char* kHintButton = "HINT_BTN";
inline constexpr const char* kHomeDialog = "HomeMc";         // the exit dialog, with Yes and No
inline constexpr const char* kHomeYes = "hmeYesBtn";
inline constexpr const char* kHomeNo = "hmeNoBtn";
inline constexpr const char* kHintDialog = "watch_vid";      // the hint dialog (watch a video), with Yes and No
inline constexpr const char* kHintYes = "vid_Btn";
inline constexpr const char* kHintNo = "vidNo_Btn";
inline constexpr const char* kOfflineDialog = "popUp";       // the no-connection dialog, with its OK
inline constexpr const char* kOfflineOk = "okBtn";
inline constexpr const char* kLoadButton = "LOADBTN";        // the start page's buttons
inline constexpr const char* kPlayButton = "Play_level";
inline constexpr const char* kRateButton = "rateBtn";        // on the start page and the result page
inline constexpr const char* kAgainButton = "again_btn";     // the result page's buttons
inline constexpr const char* kNextLevelButton = "NextLevel";

// The room arrows, right, left, up and down: arrow b (1..4) of a room's arrow row is arrows[b - 1].
inline constexpr std::array<const char*, 4> kArrowButtons{"RightBtn", "LeftBtn", "UpBtn", "DownBtn"};
inline constexpr const char* kRightArrow = kArrowButtons[0];
inline constexpr const char* kLeftArrow = kArrowButtons[1];
inline constexpr const char* kUpArrow = kArrowButtons[2];
inline constexpr const char* kDownArrow = kArrowButtons[3];
// The buttons that change the view: the four arrows and the window's close button.
inline constexpr std::array<const char*, 5> kViewButtons{kRightArrow, kLeftArrow, kUpArrow, kDownArrow, kCloseButton};

// --- frame labels
inline constexpr const char* kStartPage = "PLAYPAGE";    // the level root's start page
inline constexpr const char* kResultPage = "FinalPage";  // the level root's result page
inline constexpr const char* kWindowClosed = "empty";    // the inspection window with nothing shown

// --- inside rooms, close-ups and the panel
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
