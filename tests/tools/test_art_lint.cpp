// The art lint's checks: the clean game gives no finding, and each broken copy of it gives the one
// line that names what is missing and who names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/tools/lint_fixture.h"

namespace latchkey::artlint::testing {
namespace {

using namespace engine::script;

// One way to damage the clean game and the line the lint must then give. A row that damages the
// tables alone still passes a breakArt that does nothing, because the test calls breakArt without
// checking it.
struct BrokenArt {
    // Goes into the test's name with everything but letters and digits turned into underscores, so
    // two rows must differ in more than punctuation.
    const char* name;
    std::function<void(Json&)> breakArt;
    std::function<void(engine::LevelTables&)> breakTables;  // may be empty
    // The whole line, compared for equality: the symbol at fault, what is wrong, where it stands,
    // then who names it. A fault in Main itself carries no path. Where a child is missing, the
    // frame's label follows its number if that frame has one.
    std::string finding;
};

// Where the level's parts stand, as the lint names them.
const std::string kRoot = "(at Main/StartGameMc/MainGameMc1";
// Must stay below kRoot and above kBroken, since these strings are built at start-up in the order
// they are defined. The bracket opened in kRoot is closed by each finding, after it has added the
// rest of its path.
const std::string kRoom1 = kRoot + "/Clip1";
const std::string kRoom2 = kRoot + "/Clip2";

// Indents each line for a failure message and says "(none)" for an empty list, so that a lint
// which found nothing still reads clearly in the output.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "  " + line + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// Runs the shell's checks and those of the one level given. A case has to damage the art in a way
// the loader still accepts; art it refuses is thrown as an error, so that a loader fault is not
// mistaken for a missing finding.
std::vector<std::string> lint(const Json& art, const LevelEntry& level) {
    const auto loaded = load(art);
    if (!loaded.art) throw std::runtime_error("the test art is refused: " + loaded.error);
    return lintGame(*loaded.art, {level}, kFixtureShellLevels);
}

// The base of the table below: a row shows something only if the undamaged game gives no finding.
// When this fails after a change to the fixture, mend the art or the tables here first.
TEST(ArtLint, CleanArtHasNoFinding) {
    const auto findings = lint(cleanArt(), cleanLevel());
    EXPECT_TRUE(findings.empty()) << "expected no finding, got:\n" << joined(findings);
}

// Rows follow the lint's subjects: the shell's screens, the level's root, its rooms, the rule
// targets and the scripts. A row may cause further findings besides its own, as the test only
// looks for the line given here.
const BrokenArt kBroken[] = {
    // --- the shell's screens
    {"screen label",
     [](Json& a) { symbolOf(a, "Main")["labels"].erase("a5"); },
     {},
     "Main: no label \"a5\"; named by the shell's screens (MainClass::armScreens)"},
    {"loader label",
     [](Json& a) { symbolOf(a, "Loader")["labels"].erase("a4"); },
     {},
     "Loader: no label \"a4\" (at Main/mainloadmc); named by the shell's loader (the loader's five steps)"},
    {"play button",
     [](Json& a) { removeElement(a, "Main", "play_btn"); },
     {},
     "Main: no child \"play_btn\" on frame 2 \"a2\"; named by the shell's play page (MainClass::showPlayPage)"},
    {"instructions' rate button",
     [](Json& a) { elementOf(a, "Main", "rateBtn")["frames"] = 2; },
     {},
     "Main: no child \"rateBtn\" on frame 3 \"a3\"; named by the shell's instructions (MainClass::showInstructions)"},
    {"level button after the last level",
     [](Json& a) { symbolOf(a, "Main")["elements"][5]["repeat"]["to"] = 3; },
     {},
     "Main: no child \"L4\" on frame 4 \"a4\"; named by the shell's way on after the last level (MainClass::goToNextLevel)"},
    {"transition's a3 too late",
     [](Json& a) {
         // The clip has to grow from 70 frames to make room for a label on frame 80.
         symbolOf(a, "Transition")["frames"] = 90;
         // A list of pairs that each begin with a string becomes a JSON object, so this replaces
         // all the labels at once. a3 moves from 60 to 80, past the limit of 75, and a4 moves to
         // 90 so that it still comes after a3.
         symbolOf(a, "Transition")["labels"] = {{"a1", 1}, {"a2", 2}, {"a3", 80}, {"a4", 90}};
     },
     {},
     "Transition: label \"a3\" is on frame 80, after frame 75 (at Main/Loadpan_mc); named by the shell's focus "
     "handling, which freezes the transition at \"a3\" up to frame 75"},
    {"transition ends at a3",
     [](Json& a) {
         // a3 stays on frame 60, within the limit of 75, so what is wrong is the order alone: a4
         // on 50 now comes before it.
         symbolOf(a, "Transition")["labels"] = {{"a1", 1}, {"a2", 2}, {"a4", 50}, {"a3", 60}};
     },
     {},
     "Transition: label \"a4\" is not after \"a3\" (at Main/Loadpan_mc); named by the shell's transition, which "
     "plays on from \"a3\""},
    {"level holder's label on another frame",
     [](Json& a) {
         // a2 and a3 change places and all four labels remain, so the fault is where a label
         // stands and not that one is missing.
         symbolOf(a, "Holder")["labels"] = {{"a1", 1}, {"a3", 2}, {"a2", 3}, {"a4", 4}};
     },
     {},
     "Holder: label \"a2\" is on frame 3, not on frame 2 (at Main/StartGameMc); named by the shell's level host "
     "(LevelHost::showChosenLevel)"},
    {"level holder without a level",
     [](Json& a) { removeElement(a, "Holder", "MainGameMc3"); },
     {},
     "Holder: no child \"MainGameMc3\" on frame 3 \"a3\" (at Main/StartGameMc); named by the shell's level host "
     "(LevelHost::host)"},
    {"end page's button",
     [](Json& a) { symbolOf(a, "EndPage")["elements"] = Json::array(); },
     {},
     "EndPage: no child \"endBackBtn\" on frame 1 (at Main/StartGameMc/EndPage); named by the shell's page after "
     "the last level (LevelHost::showEndPage)"},
    {"level-end animation label",
     [](Json& a) { symbolOf(a, "EndAnim")["labels"].erase("a3"); },
     {},
     "EndAnim: no label \"a3\" (at Main/nMc/ins); named by the shell's level-end animation (MainClass::levelEndClipShows's four steps)"},
    {"exit dialog on the game screen",
     [](Json& a) {
         // The pair is a first and a last frame, so the dialog now covers frames 1 to 4 and is
         // gone from frame 5, the game screen, while the other screens keep it.
         elementOf(a, "Main", "ext_level")["frames"] = Json::array({1, 4});
     },
     {},
     "Main: no child \"ext_level\" on frame 5 \"a5\"; named by the shell's exit dialog (MainClass::openExitDialog), shown on every "
     "screen"},
    {"exit dialog's No",
     [](Json& a) { removeElement(a, "ExitDialog", "exNo"); },
     {},
     "ExitDialog: no child \"exNo\" on frame 1 (at Main/ext_level); named by the shell's exit dialog (MainClass::openExitDialog), "
     "shown on every screen"},
    {"link dialog's link field",
     [](Json& a) { removeElement(a, "LinkDialog", "link_txt"); },
     {},
     "LinkDialog: no child \"link_txt\" on frame 1 (at Main/linkDialog); named by the shell's dialog of a link the "
     "machine could not open, shown on every screen"},

    // --- the level's root
    {"no root",
     [](Json& a) {
         // The holder's element is the one place that refers to Level1Root, so it goes before the
         // symbol does. The level's drawing lives on as OtherRoot, which shows that the root is
         // looked up by its symbol's name and not by its contents.
         removeElement(a, "Holder", "MainGameMc1");
         a["symbols"]["OtherRoot"] = symbolOf(a, "Level1Root");
         a["symbols"].erase("Level1Root");
     },
     {},
     "Main: no root for level 1: no symbol \"Level1Root\"; named by the levels registry"},
    {"room label",
     [](Json& a) { symbolOf(a, "Level1Root")["labels"].erase("a2"); },
     {},
     "Level1Root: no label \"a2\" " + kRoot + "); named by level 1: roomCount 2, rooms \"a1\".. on frames 2.."},
    {"result page before the rooms",
     [](Json& a) {
         // Room k stands on frame k + 1, so two rooms take frames 2 and 3 and the result page can
         // come no earlier than frame 4. Here it sits on frame 3, in the place of room 2.
         symbolOf(a, "Level1Root")["labels"] = {{"PLAYPAGE", 1}, {"a1", 2}, {"FinalPage", 3}};
     },
     {},
     "Level1Root: label \"FinalPage\" is on frame 3, not after the rooms " + kRoot +
         "); named by level 1: roomCount 2, rooms \"a1\".. on frames 2.."},
    {"load button of one frame",
     [](Json& a) { elementOf(a, "Level1Root", "LOADBTN")["clip"] = "Stub"; },
     {},
     "Stub: has 1 frame, needs at least 2 " + kRoot +
         "/LOADBTN); named by level 1: the start page's Load button, "
         "frame 2 when a save can be loaded"},
    {"room clip",
     [](Json& a) { removeElement(a, "Level1Root", "Clip2"); },
     {},
     "Level1Root: no child \"Clip2\" on frame 3 \"a2\" " + kRoot + "); named by level 1: room 2 (roomEntry)"},
    {"score as a shape",
     [](Json& a) {
         // Name and frames stay as they were and only the kind of element changes, so a check that
         // merely looks for a child called Scoretxt would pass.
         elementOf(a, "Level1Root", "Scoretxt") = {{"rect", {0, 0, 10, 10}}, {"name", "Scoretxt"}, {"frames", {2, 3}}};
     },
     {},
     "Level1Root: child \"Scoretxt\" on frame 2 \"a1\" is a shape, not a text field " + kRoot +
         "); named by level 1: the score (gametimer)"},
    {"home dialog's No",
     [](Json& a) { removeElement(a, "HomeDialog", "hmeNoBtn"); },
     {},
     "HomeDialog: no child \"hmeNoBtn\" on frame 1 " + kRoot + "/HomeMc); named by level 1: the HUD (Hud::armButtons)"},
    {"panel made anew in the second room",
     [](Json& a) {
         // The name is still found in both rooms, but as two elements: one on frame 2 and a second
         // on frame 3. Play keeps hold of the panel from the room it starts in, so finding the
         // name on each frame is not enough.
         elementOf(a, "Level1Root", "PAN_MC")["frames"] = 2;
         symbolOf(a, "Level1Root")["elements"].push_back({{"clip", "Panel"}, {"name", "PAN_MC"}, {"frames", 3}});
     },
     {},
     "Level1Root: \"PAN_MC\" on frame 3 is another element than on frame 2 " + kRoot +
         "); named by level 1: Level::startPlay, which keeps it from the room play starts in"},
    {"panel icon",
     [](Json& a) { symbolOf(a, "PanelContent")["elements"][1]["repeat"]["to"] = 4; },
     {},
     "PanelContent: no child \"md5\" on frame 1 " + kRoot +
         "/PAN_MC/CONT_MC); named by level 1: itemCount 5 "
         "(GME_TOTAL)"},
    {"panel places",
     [](Json& a) { symbolOf(a, "PanelContent")["elements"][0]["repeat"]["to"] = 3; },
     {},
     "PanelContent: no child \"nn4\" on frame 1 " + kRoot +
         "/PAN_MC/CONT_MC); named by level 1: itemCount 5, a "
         "place for each (Panel::arrange)"},
    {"icon's count",
     [](Json& a) { symbolOf(a, "Icon")["elements"] = Json::array(); },
     {},
     "Icon: no child \"stxt\" on frame 1 " + kRoot +
         "/PAN_MC/CONT_MC/md1); named by level 1: the panel icon's "
         "piece count (Panel::rebuildOrder)"},
    {"dragged picture's frames",
     [](Json& a) { symbolOf(a, "Called")["frames"] = 4; },
     {},
     "Called: has 4 frames, needs at least 5 " + kRoot +
         "/called); named by level 1: itemCount 5, a frame of the "
         "dragged picture for each item"},
    {"closed window",
     [](Json& a) { symbolOf(a, "Windows")["labels"].erase("empty"); },
     {},
     "Windows: no label \"empty\" " + kRoot +
         "/IN_WIN_PAN); named by level 1: the closed window (Level::startPlay, "
         "InspectionWindow::close)"},
    {"window on another frame",
     [](Json& a) {
         // Both labels are still there, but window 1 has moved to frame 2 while the table expects
         // window n on frame n.
         symbolOf(a, "Windows")["labels"] = {{"empty", 1}, {"a1", 2}};
     },
     {},
     "Windows: label \"a1\" is on frame 2, not on frame 1 " + kRoot +
         "/IN_WIN_PAN); named by level 1: the window "
         "table GME_IN_WIN_ARR, window n on frame n"},
    {"result page's score",
     [](Json& a) { removeElement(a, "Level1Root", "total_txt"); },
     {},
     "Level1Root: no child \"total_txt\" on frame 4 \"FinalPage\" " + kRoot +
         "); named by level 1: the result page "
         "(Hud::showResultPage)"},

    // --- rooms
    {"hotspot",
     [](Json& a) { removeElement(a, "Room1", "m1"); },
     {},
     "Room1: no child \"m1\" on frame 1 " + kRoom1 + "); named by level 1: room 1's hotspots 1..1 (Rooms::armHotspots)"},
    {"hotspot opening on another frame",
     [](Json& a) {
         // A third frame is added so that a2 can move to it; an open hotspot is expected on frame
         // 2 exactly.
         symbolOf(a, "Hotspot2")["frames"] = 3;
         symbolOf(a, "Hotspot2")["labels"] = {{"a1", 1}, {"a2", 3}};
     },
     {},
     "Hotspot2: label \"a2\" is on frame 3, not on frame 2 " + kRoom2 +
         "/m2); named by level 1: room 2's hotspots "
         "2..3 (Rooms::armHotspots)"},
    {"close-up",
     [](Json& a) { removeElement(a, "Hotspot3", "m3_1"); },
     {},
     "Hotspot3: no child \"m3_1\" on frame 2 \"a2\" " + kRoom2 +
         "/m3); named by level 1: room 2's hotspots 2..3 "
         "(Rooms::armHotspots)"},
    {"room item",
     [](Json& a) { removeElement(a, "Room1", "obj1_0"); },
     {},
     "Room1: no child \"obj1_0\" on frame 1 " + kRoom1 + "); named by level 1: room 1's room items (roomEntry)"},
    {"set-up",
     [](Json& a) { removeElement(a, "Room1", "m5"); },
     {},
     "Room1: no child \"m5\" on frame 1 " + kRoom1 + "); named by level 1: room 1's set-ups (Rooms::setUpRoomScripts)"},

    // --- rule targets
    {"close-up drop area",
     [](Json& a) { removeElement(a, "Close1", "hitMc"); },
     {},
     "Close1: no child \"hitMc\" on frame 1 \"a1\" " + kRoom1 +
         "/m1/m1_1); named by level 1: rule of item 1 "
         "(ZoomDropRule)"},
    {"close-up label of a rule", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         // The same row as in the clean tables except for its last list, which asks for a7 where
         // Close1 has a1 to a3. The art is left alone, so the finding comes from the table.
         t.rules.at(1) = engine::RuleRow{{}, 1, 1, 1, 1, engine::RuleList{1}, engine::RuleList{1}, engine::RuleList{"a7"}};
     },
     "Close1: no label \"a7\" " + kRoom1 + "/m1/m1_1); named by level 1: rule of item 1 (ZoomDropRule)"},
    {"window drop area",
     [](Json& a) { removeElement(a, "Window1", "hitMc"); },
     {},
     "Window1: no child \"hitMc\" on frame 1 \"a1\" " + kRoot +
         "/IN_WIN_PAN/in_1); named by level 1: rule of item 2 "
         "(WindowDropRule)"},
    {"nothing to play on to",
     [](Json& a) {
         // A drop on the window plays its clip onward from a1, so the clip needs a frame after
         // that one. Label a2 is taken away together with the frame it stood on.
         symbolOf(a, "Window1")["frames"] = 1;
         symbolOf(a, "Window1")["labels"] = {{"a1", 1}};
     },
     {},
     "Window1: has no frame after frame 1 \"a1\" to play on to " + kRoot +
         "/IN_WIN_PAN/in_1); named by level 1: "
         "rule of item 2 (WindowDropRule)"},
    {"piece slot",
     [](Json& a) { removeElement(a, "Close1", "p1"); },
     {},
     "Close1: no child \"p1\" on frame 1 \"a1\" " + kRoom1 +
         "/m1/m1_1); named by level 1: rule of item 3 "
         "(PieceSlotRule)"},
    {"room clip drop area",
     [](Json& a) { removeElement(a, "RoomAnim", "hitMc"); },
     {},
     "RoomAnim: no child \"hitMc\" on frame 1 \"a1\" " + kRoom1 +
         "/m5); named by level 1: rule of item 4 "
         "(RoomDropRule)"},
    {"sub-clip",
     [](Json& a) { removeElement(a, "Close1", "s_5"); },
     {},
     "Close1: no child \"s_5\" on frame 1 \"a1\" " + kRoom1 +
         "/m1/m1_1); named by level 1: rule of item 5 "
         "(SubClipDropRule)"},
    {"sub-clip's label",
     [](Json& a) { symbolOf(a, "SubClip")["labels"] = Json::object(); },
     {},
     "SubClip: no label \"a1\" " + kRoom1 + "/m1/m1_1/s_5); named by level 1: rule of item 5 (SubClipDropRule)"},
    {"numbered drop area", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         using L = engine::RuleList;
         // The added last list names the numbered area: 3 makes the lint look for hitMc3. Close1
         // does have a plain hitMc, so this shows that the number is taken into account and the
         // rule is reported as another kind.
         t.rules.at(5) = engine::RuleRow{{}, 1, 1, 2, 1, 1, 2, L{10}, L{1}, L{"a1"}, L{"a1"}, 2, L{3}};
     },
     "Close1: no child \"hitMc3\" on frame 1 \"a1\" " + kRoom1 +
         "/m1/m1_1); named by level 1: rule of item 5 "
         "(NumberedHitRule)"},
    {"hotspot in no room", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         using L = engine::RuleList;
         // The second list now names hotspot 4. It is within hotspotCount, but room 1 holds m1 and
         // m5 and room 2 holds m2 and m3, so there is no clip to look in and the finding is placed
         // at the level's root.
         t.rules.at(1) = engine::RuleRow{{}, 1, 1, 1, 1, L{1}, L{4}, L{"a1"}};
     },
     "Level1Root: no room of the rooms table holds m4 " + kRoot +
         "); named by level 1: rule of item 1 "
         "(ZoomDropRule)"},

    // --- scene scripts
    {"offered object",
     [](Json& a) { removeElement(a, "Close1", "obj2_0"); },
     {},
     "Close1: no child \"obj2_0\" on frame 3 \"a3\" " + kRoom1 +
         "/m1/m1_1); named by level 1: script of m1 close-up "
         "at a3, which offers item 2"},
    {"shown child on a room path",
     [](Json& a) { removeElement(a, "RoomAnim", "lamp"); },
     {},
     "RoomAnim: no child \"lamp\" on frame 1 \"a1\" " + kRoom1 +
         "/m5); named by level 1: script of m1 close-up at a3, "
         "which shows @room/m5/lamp"},
    {"path up to the hotspot", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) { t.scripts.hotspots[1].closeup.states[2].second.push_back(show("../m1_2")); },
     "Hotspot1: no child \"m1_2\" on frame 2 \"a2\" " + kRoom1 +
         "/m1); named by level 1: script of m1 close-up at a3, "
         "which shows ../m1_2"},
    {"room picture",
     [](Json& a) { removeElement(a, "Hotspot2", "m2_2"); },
     {},
     "Hotspot2: no child \"m2_2\" on frame 1 \"a1\" " + kRoom2 + "/m2); named by level 1: script of m2 closed"},
    {"room picture's state",
     [](Json& a) { symbolOf(a, "Picture")["labels"].erase("a2"); },
     {},
     "Picture: no label \"a2\" " + kRoom1 + "/m1/m1_2); named by level 1: script of m1 closed, which goes to it"},
    {"close-up state",
     [](Json& a) { symbolOf(a, "Close2")["labels"].erase("a3"); },
     {},
     "Close2: no label \"a3\" " + kRoom2 +
         "/m2/m2_1); named by level 1: script of m2 close-up at a2, wheel puzzle 2 "
         "of 3 positions, which plays it when solved"},
    {"click area",
     [](Json& a) { removeElement(a, "Close2", "clickmc"); },
     {},
     "Close2: no child \"clickmc\" on frame 1 \"a1\" " + kRoom2 +
         "/m2/m2_1); named by level 1: script of m2 close-up "
         "at a1, which arms clickmc for a press"},
    {"wheel",
     [](Json& a) { removeElement(a, "Close2", "c2"); },
     {},
     "Close2: no child \"c2\" on frame 2 \"a2\" " + kRoom2 +
         "/m2/m2_1); named by level 1: script of m2 close-up at a2, "
         "wheel puzzle 2 of 3 positions"},
    {"wheel's frames",
     [](Json& a) { symbolOf(a, "Wheel")["frames"] = 3; },
     {},
     "Wheel: has 3 frames, needs at least 4 " + kRoom2 +
         "/m2/m2_1/c1); named by level 1: script of m2 close-up at a2, "
         "wheel puzzle 2 of 3 positions, which wraps from frame P + 1"},
    {"wheels with displays", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         // The close-up's script is built from the wheel's values, so the puzzle is set up again
         // with the id, positions and target of the clean level and the whole script is replaced.
         engine::WheelPuzzle wheel;
         wheel.id = 2;
         wheel.positions = 3;
         wheel.target = {1, 2};
         // The one difference from the clean puzzle: each wheel now needs a display beside it, d1
         // for the first, and Close2 draws none.
         wheel.separateDisplays = true;
         t.scripts.hotspots[2].closeup = puzzlePanel(2, wheels(wheel), {3});
     },
     "Close2: no child \"d1\" on frame 2 \"a2\" " + kRoom2 +
         "/m2/m2_1); named by level 1: script of m2 close-up at a2, "
         "wheel puzzle 2 of 3 positions"},
    {"order button",
     [](Json& a) { symbolOf(a, "Close3")["elements"][1]["repeat"]["to"] = 2; },
     {},
     "Close3: no child \"c3\" on frame 2 \"a2\" " + kRoom2 +
         "/m3/m3_1); named by level 1: script of m3 close-up at a2, "
         "order puzzle 3"},
    {"order button's highlight frame",
     [](Json& a) { symbolOf(a, "TwoFrames")["frames"] = 1; },
     {},
     "TwoFrames: has 1 frame, needs at least 2 " + kRoom2 +
         "/m3/m3_1/c1); named by level 1: script of m3 close-up at "
         "a2, order puzzle 3, which highlights a press on frame 2"},
    {"part of a close-up", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         // Replaces the script of s_5 with one for a part that Close1 does not have. The finding
         // names the part and no state, as the clip itself is what is missing.
         t.scripts.hotspots[1].parts = {{"s_9", {{{"a1", {stop()}}}}}};
     },
     "Close1: no child \"s_9\" on frame 1 \"a1\" " + kRoom1 + "/m1/m1_1); named by level 1: script of m1 part s_9"},
    {"room clip's offer",
     [](Json& a) { removeElement(a, "RoomAnim", "obj4_0"); },
     {},
     "RoomAnim: no child \"obj4_0\" on frame 3 \"a3\" " + kRoom1 +
         "/m5); named by level 1: script of room clip m5 at "
         "a3, which offers item 4"},
    {"window's offer",
     [](Json& a) { removeElement(a, "Window1", "obj5_0"); },
     {},
     "Window1: no child \"obj5_0\" on frame 1 \"a1\" " + kRoot +
         "/IN_WIN_PAN/in_1); named by level 1: script of "
         "window 1 at a1, which offers item 5"},
    {"script of a hotspot no room holds", [](Json& a) { (void)a; },
     [](engine::LevelTables& t) {
         // The second place is the close-up's script, as in the fixture. With no room to hold m4
         // the finding stops at the hotspot and does not go on to the state or the item offered.
         t.scripts.hotspots[4] = {{}, offerAtOnce({1}), {}, {}, {}};
     },
     "Level1Root: no room of the rooms table holds m4 " + kRoot + "); named by level 1: script of m4"},
};

// Carries no set-up of its own; a row of kBroken reaches the test through GetParam.
class BrokenArtTest : public ::testing::TestWithParam<BrokenArt> {};

// Runs once for each row. Art and tables are made anew here, so the damage of one row cannot reach
// another.
TEST_P(BrokenArtTest, GivesItsFinding) {
    const BrokenArt& c = GetParam();
    Json art = cleanArt();
    c.breakArt(art);
    LevelEntry level = cleanLevel();
    // Rows that damage the art alone leave this empty, and calling an empty std::function throws.
    if (c.breakTables) c.breakTables(level.tables);
    const auto findings = lint(art, level);
    // Looks for an equal line among all the findings, so extra findings do not fail the row.
    // Moving a label, for example, can also upset another check that reads it.
    const bool found = std::find(findings.begin(), findings.end(), c.finding) != findings.end();
    EXPECT_TRUE(found) << "expected the finding:\n  " << c.finding << "\ngot:\n" << joined(findings);
}

// The last argument names each test after its row, so that a failure or a filter shows the case
// and not a bare index.
INSTANTIATE_TEST_SUITE_P(ArtLint, BrokenArtTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenArt>& param) {
                             std::string name = param.param.name;
                             // GoogleTest takes letters, digits and underscores in these names:
                             // "end page's button" becomes end_page_s_button. The cast is needed
                             // because isalnum is undefined for a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A fault met again through another table or script is reported once, by the first that names it.
TEST(ArtLint, SameFaultReportedOnce) {
    // The undamaged tables are used, so a single missing child is met by three rules and no other
    // fault is mixed in.
    Json art = cleanArt();
    removeElement(art, "Close1", "hitMc");  // rules 1, 3 and 5 all drop on it
    const auto findings = lint(art, cleanLevel());
    const auto count = std::count_if(findings.begin(), findings.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test. The prefix stops before the part that names the rule, so a second
        // report by another rule would be counted too.
        return line.rfind("Close1: no child \"hitMc\" on frame 1", 0) == 0;
    });
    EXPECT_EQ(count, 1) << "expected one finding about Close1's hitMc, got:\n" << joined(findings);
}

// Only the levels given are checked: without the level, its broken art is not looked at.
TEST(ArtLint, ShellAloneIgnoresLevels) {
    // The same damage as the "hotspot" row, which does give a finding when the level is linted
    // with the shell. The holder still has its MainGameMc1, so nothing that the shell itself asks
    // for is missing.
    Json art = cleanArt();
    removeElement(art, "Room1", "m1");
    const auto loaded = load(art);
    // Stops the test here when the loader refuses the art, since the next step reads through the
    // pointer.
    ASSERT_TRUE(loaded.art) << loaded.error;
    // Takes the number of levels and no level tables, so the holder and the level buttons are
    // still checked for all three levels.
    const auto findings = lintShell(*loaded.art, kFixtureShellLevels);
    EXPECT_TRUE(findings.empty()) << "expected no finding from the shell alone, got:\n" << joined(findings);
}

}  // namespace
}  // namespace latchkey::artlint::testing
