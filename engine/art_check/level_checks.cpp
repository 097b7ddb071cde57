// A level's root as the level engine uses it: its frames, the start page, the children of every room
// frame (room, arrows, HUD, panel, window, the dragged picture), the result page, and each room's
// hotspots and items.
#include <string>

#include "engine/art_check/level_checks.h"
#include "engine/art_check/level_scene.h"
#include "engine/art_names.h"

namespace latchkey::artlint {

namespace {

using engine::LevelTables;

// Children the engine takes once, as play starts on some room frame, and keeps while the rooms
// change: one element must stand on every room frame, or the kept child is gone after a move.
const char* const kKeptChildren[] = {engine::artnames::kRightArrow,     engine::artnames::kLeftArrow,
                                     engine::artnames::kUpArrow,        engine::artnames::kDownArrow,
                                     engine::artnames::kInventoryPanel, engine::artnames::kWindowPanel,
                                     engine::artnames::kCarriedPicture};

// Walks one level's root clip against that level's tables and sends what it finds to the Lint. The
// methods share no results: each looks up its own clips again, and where a parent clip comes back
// null the checks on its children are skipped, so one gap does not stop the rest of the walk.
class LevelChecker {
public:
    // The tables and the Lint are held by reference, so both the LevelEntry and the Lint must
    // outlive the checker. The root must be a real place with a symbol, since finalPage
    // dereferences both without a test.
    LevelChecker(Lint& lint, const LevelEntry& level, const PlacePtr& root)
        : lint_(lint), t_(level.tables), scene_(lint, level, root), root_(root) {}

    // Goes from the root's own frames inward to the clips on them. The two loops have different
    // bounds: roomFrame runs over roomCount, which says how many room frames the root has, while
    // room runs over the rooms table, which holds the hotspots and items. checkRules and
    // checkScripts come last and work on the same scene.
    void run() {
        frames();
        startPage();
        for (int r = 1; r <= t_.roomCount; ++r) roomFrame(r);
        keptChildren();
        panel();
        windowPanel();
        finalPage();
        for (int r = 1; r <= t_.rooms.count(); ++r) room(r);
        checkRules(scene_);
        checkScripts(scene_);
    }

private:
    // Builds the text that goes with a check, naming the level code or table that relies on the
    // art.
    std::string who(const std::string& what) const { return scene_.who(what); }
    int firstRoomFrame() const { return t_.firstRoomFrame(); }

    // The root's frame layout is fixed by arithmetic: the start page on frame 1, then room r on
    // frame r + 1. With roomCount 3, the labels a1, a2 and a3 must stand on frames 2, 3 and 4. The
    // result page has no fixed frame, it only has to come after the last room: if that is frame 4,
    // a result label on 4 is reported and one on 5 passes.
    void frames() {
        const std::string rooms = who("roomCount " + std::to_string(t_.roomCount) + ", rooms \"a1\".. on frames 2..");
        lint_.labelOn(root_, engine::artnames::kStartPage, 1, who("the start page (Level::showStartPage)"));
        for (int r = 1; r <= t_.roomCount; ++r) lint_.labelOn(root_, "a" + std::to_string(r), r + 1, rooms);
        const auto final = lint_.label(root_, engine::artnames::kResultPage, who("the result page (Hud::showResultPage)"));
        if (final && *final <= t_.lastRoomFrame())
            lint_.report(root_,
                         "label \"" + std::string(engine::artnames::kResultPage) + "\" is on frame " +
                             std::to_string(*final) + ", not after the rooms",
                         rooms);
    }

    void startPage() {
        const std::string page = who("the start page (Level::showStartPage)");
        lint_.child(root_, engine::artnames::kPlayButton, 1, page, Need::Any);
        lint_.child(root_, engine::artnames::kRateButton, 1, page, Need::Any);
        // The Load button needs a second frame as well as being there, so its frames are counted
        // only when the child was found.
        if (const PlacePtr load = lint_.child(root_, engine::artnames::kLoadButton, 1, page))
            lint_.framesAtLeast(load, 2, who("the start page's Load button, frame 2 when a save can be loaded"));
    }

    // Asks for the same set of children on the frame of room r, and only the room clip's name
    // changes with r. A child present in one room and absent in the next is therefore caught on
    // the frame where it is absent.
    void roomFrame(int r) {
        const int f = LevelScene::roomFrame(r);
        lint_.child(root_, engine::artnames::room(r), f, who("room " + std::to_string(r) + " (roomEntry)"));
        const std::string arrows = who("the room arrows (Rooms::armArrows)");
        for (const char* name : engine::artnames::kArrowButtons)
            lint_.child(root_, name, f, arrows, Need::Any);
        const std::string hud = who("the HUD (Hud::armButtons)");
        lint_.child(root_, engine::artnames::kHomeButton, f, hud, Need::Any);
        lint_.child(root_, engine::artnames::kHintButton, f, hud, Need::Any);
        // The Yes and No buttons are looked up on frame 1 of the dialog's own timeline, not on the
        // root's frame f.
        if (const PlacePtr home = lint_.child(root_, engine::artnames::kHomeDialog, f, hud)) {
            lint_.child(home, engine::artnames::kHomeYes, 1, hud, Need::Any);
            lint_.child(home, engine::artnames::kHomeNo, 1, hud, Need::Any);
        }
        if (const PlacePtr hint = lint_.child(root_, engine::artnames::kHintDialog, f, hud)) {
            lint_.child(hint, engine::artnames::kHintYes, 1, hud, Need::Any);
            lint_.child(hint, engine::artnames::kHintNo, 1, hud, Need::Any);
        }
        const std::string net = who("the no-connection dialog (Hud::watchNetwork)");
        if (const PlacePtr popUp = lint_.child(root_, engine::artnames::kOfflineDialog, f, net)) lint_.child(popUp, engine::artnames::kOfflineOk, 1, net, Need::Any);
        lint_.child(root_, engine::artnames::kScoreField, f, who("the score (gametimer)"), Need::Text);
        lint_.child(root_, engine::artnames::kTimeField, f, who("the countdown (timerFun)"), Need::Text);
        lint_.child(root_, engine::artnames::kCloseButton, f, who("the window's close button (Rooms::showArrows)"), Need::Any);
        // Play may start on any room frame, so the three children startPlay takes are asked for on
        // this frame too, whichever room it is.
        lint_.child(root_, engine::artnames::kInventoryPanel, f, who("the inventory panel (Level::startPlay)"));
        lint_.child(root_, engine::artnames::kWindowPanel, f, who("the inspection window (Level::startPlay)"));
        lint_.child(root_, engine::artnames::kCarriedPicture, f, who("the dragged picture (Level::startPlay)"));
    }

    // Compares element definitions by address, so two elements with the same name still count as
    // different. A single room has no later frame to compare with.
    void keptChildren() {
        if (t_.roomCount < 2) return;
        for (const char* name : kKeptChildren) {
            const platform::ElementDef* first = lint_.element(root_, name, firstRoomFrame());
            if (!first) continue;
            for (int f = firstRoomFrame() + 1; f <= t_.lastRoomFrame(); ++f) {
                const platform::ElementDef* here = lint_.element(root_, name, f);
                // A frame without the child is passed over here, because this check is about
                // replacement and not absence.
                if (!here || here == first) continue;
                lint_.report(root_,
                             "\"" + std::string(name) + "\" on frame " + std::to_string(f) +
                                 " is another element than on frame " + std::to_string(firstRoomFrame()),
                             who("Level::startPlay, which keeps it from the room play starts in"));
                // One report per name is enough: the later frames would mostly repeat the same
                // difference from the first.
                break;
            }
        }
    }

    // Looks inside the panel as it stands on the first room frame. It uses find, as roomFrame
    // already asks for the panel itself.
    void panel() {
        const PlacePtr pan = lint_.find(root_, engine::artnames::kInventoryPanel, firstRoomFrame());
        if (!pan) return;
        const std::string scroll = who("the panel's scrolling (Panel::armScrolling)");
        lint_.child(pan, engine::artnames::kScrollUp, 1, scroll, Need::Any);
        lint_.child(pan, engine::artnames::kScrollDown, 1, scroll, Need::Any);
        const PlacePtr content = lint_.child(pan, engine::artnames::kPanelContent, 1, who("the panel's content (Level::startPlay)"));
        if (!content) return;
        const std::string items = who("itemCount " + std::to_string(t_.itemCount) + " (GME_TOTAL)");
        // Icons count from 1 and places from 0: with itemCount 3, icons 1 to 3 and places 0 to 2
        // are asked for.
        for (int i = 1; i <= t_.itemCount; ++i) {
            if (const PlacePtr md = lint_.child(content, engine::artnames::icon(i), 1, items))
                lint_.child(md, engine::artnames::kPieceCount, 1, who("the panel icon's piece count (Panel::rebuildOrder)"),
                            Need::Text);
        }
        const std::string places =
            who("itemCount " + std::to_string(t_.itemCount) + ", a place for each (Panel::arrange)");
        for (int j = 0; j < t_.itemCount; ++j) lint_.child(content, engine::artnames::panelPlace(j), 1, places, Need::Any);
        // The carried picture shows an item by its frame, so it needs at least itemCount frames;
        // more are accepted.
        if (const PlacePtr called = lint_.find(root_, engine::artnames::kCarriedPicture, firstRoomFrame()))
            lint_.framesAtLeast(
                called, t_.itemCount,
                who("itemCount " + std::to_string(t_.itemCount) + ", a frame of the dragged picture for each item"));
    }

    // Window n ties three things to one number: the table entry, the panel's frame n with its
    // label, and the content clip on that frame. For n = 2, label a2 must be on frame 2. These
    // labels belong to the panel's timeline and are apart from the root's room labels of the same
    // form.
    void windowPanel() {
        const PlacePtr panel = scene_.windowPanel();
        if (!panel) return;
        lint_.label(panel, engine::artnames::kWindowClosed, who("the closed window (Level::startPlay, InspectionWindow::close)"));
        const std::string windows = who("the window table GME_IN_WIN_ARR, window n on frame n");
        for (int n = 1; n <= t_.windowCount(); ++n) {
            lint_.labelOn(panel, "a" + std::to_string(n), n, windows);
            lint_.child(panel, engine::artnames::windowContent(n), n, windows);
        }
    }

    // Takes the frame straight from the symbol, since frames() has already asked the Lint for this
    // label. Without the label there is no frame to look on, so the page's children are skipped.
    void finalPage() {
        const auto final = ArtResolver::labelFrame(*root_->symbol, engine::artnames::kResultPage);
        if (!final) return;
        const std::string page = who("the result page (Hud::showResultPage)");
        lint_.child(root_, engine::artnames::kTotalField, *final, page, Need::Text);
        for (const char* name : {engine::artnames::kAgainButton, engine::artnames::kNextLevelButton,
                                 engine::artnames::kRateButton})
            lint_.child(root_, name, *final, page, Need::Any);
    }

    // Checks the inside of one room's clip, on its frame 1. The hotspot range includes both ends,
    // so a first of 4 and a last of 6 gives three hotspots, and a last below the first gives none.
    void room(int r) {
        const engine::RoomTable& room = t_.rooms.at(r);
        const PlacePtr clip = scene_.room(r);
        if (!clip) return;
        const std::string name = "room " + std::to_string(r);
        for (int k = room.firstHotspot; k <= room.lastHotspot; ++k) {
            const std::string range = who(name + "'s hotspots " + std::to_string(room.firstHotspot) + ".." +
                                          std::to_string(room.lastHotspot) + " (Rooms::armHotspots)");
            const std::string m = engine::artnames::hotspot(k);
            const PlacePtr hotspot = lint_.child(clip, m, 1, range);
            if (!hotspot) continue;
            // Opening goes to frame 2 and closing to frame 1; the scripts run from the labels' actions.
            lint_.labelOn(hotspot, "a1", 1, range);
            lint_.labelOn(hotspot, "a2", 2, range);
            // The open state's inner clip takes the hotspot's name with _1 added, and is looked
            // for on frame 2, the one opening goes to.
            lint_.child(hotspot, m + "_1", 2, range);
        }
        for (int k : room.setups)
            lint_.child(clip, "m" + std::to_string(k), 1, who(name + "'s set-ups (Rooms::setUpRoomScripts)"));
        // Room items are named by item number with a fixed ending: item 5 is looked for as obj5_0.
        for (int item : room.roomItems)
            lint_.child(clip, "obj" + std::to_string(item) + "_0", 1, who(name + "'s room items (roomEntry)"),
                        Need::Any);
    }

    Lint& lint_;
    const LevelTables& t_;
    LevelScene scene_;
    PlacePtr root_;
};

}  // namespace

// The checker lives only for this call, which keeps its references to the level and the Lint
// valid.
void checkLevelRoot(Lint& lint, const PlacePtr& root, const LevelEntry& level) { LevelChecker(lint, level, root).run(); }

}  // namespace latchkey::artlint
