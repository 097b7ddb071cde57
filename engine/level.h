// The level object: one play of one level on its root clip. It shows the start page with Play and
// Load, holds the progress state, starts play fresh or from the save slot, resets, and writes and
// reads the slot; and it runs the level engine on its root: rooms and hotspots, the inventory panel,
// drag and the item-use rules, the inspection window, the HUD and the scene scripts with their
// puzzle widgets (puzzle_widget.h). Every level is this one class given the tables of its sheet
// (level_sheet.h).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/clip_values.h"
#include "engine/level_tables.h"
#include "engine/progress_state.h"
#include "engine/rule_rows.h"
#include "engine/scene_script.h"
#include "engine/shell_link.h"
#include "platform/clip.h"
#include "platform/event_loop.h"
#include "platform/inspect.h"
#include "platform/services.h"
#include "platform/signal.h"
#include "platform/store.h"

namespace latchkey::engine {

class Level : public ProgressState, public std::enable_shared_from_this<Level> {
public:
    using ClipRef = platform::ClipRef;

    // Makes the level object on its root, linked to the shell that hosts it (null: a level alone,
    // with a standalone link), and runs its construction (start page wiring included).
    template <typename LevelClass>
    static std::shared_ptr<LevelClass> create(platform::ClipRef root, const platform::Services& services,
                                              ShellLink* shell) {
        auto level = std::make_shared<LevelClass>(std::move(root), services);
        level->construct(shell);
        return level;
    }

    // A level of the given tables (read from its sheet), linked as above.
    static std::shared_ptr<Level> create(LevelTables tables, platform::ClipRef root,
                                         const platform::Services& services, ShellLink* shell) {
        auto level = std::make_shared<Level>(std::move(tables), std::move(root), services);
        level->construct(shell);
        return level;
    }

    Level(LevelTables tables, platform::ClipRef root, const platform::Services& services);
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    const LevelTables& tables() const { return tables_; }
    int levelNumber() const { return tables_.levelNumber; }
    // The name the scenario runner shows for the level object: "Level<k>".
    virtual std::string className() const { return "Level" + std::to_string(levelNumber()); }
    const platform::FieldTable& fields() const { return fields_; }
    ShellLink& shell() const { return *shell_; }
    const platform::Services& services() const { return services_; }

    // Ends what runs by itself (timers, the network watch) when the shell drops the object.
    void shutdown();

    // --- the level object (level.cpp)
    void CLIP_PROCESS_FUN();
    void CLIP_PLAY_FUN();
    void Play_level_Fun();
    void LOADBTN_Fun();
    void INIT_FUN();
    void GAME_RESET_FUN();
    void SAVE_FUN();
    bool LOAD_FUN();
    void ZOOM_CHECK_FUN(int hotspot);
    void DisabledFunc() { shell().inputLock(true); }
    void EnabledFunc() { shell().inputLock(false); }

    // --- rooms, arrows and hotspots (rooms.cpp)
    void roomEntry(int room);  // CLIP_<N>_FUN
    void ZOOM_SHOTS_FUN(int room);
    void BTN_PROCESS_FUN();
    void BTN_PROC_ARR(int num);
    void BTN_VISIBLE_FUN();
    void ZOOM_CALL_FUN(const ClipRef& roomClip, int first, int last);
    void ZOOM_PRESS_FUN(const ClipRef& hotspot);
    void ZOOM_RE_SET_FUN();
    void DOWN_SET_FUN();
    ClipRef roomClip(int room) const;  // Clip<N>
    int roomShown() const;             // N of the room frame shown, 0 on another frame

    // --- scene scripts (scene_setup.cpp, script_runner.cpp)
    void Z_FUN(int number, const ClipRef& roomClip);  // Z_<k>_FUN
    void runSteps(const Steps& steps, const ClipRef& clip);
    // Registers one frame action per state label of the script on the clip.
    void registerStates(const ClipRef& clip, const ClipScript& script);
    bool holds(const Cond& cond) const;

    // --- inventory panel and pick-up (panel.cpp, pick_up.cpp)
    void OBJECT_DRAG_FUN();
    void OBJECT_INIT_FUN();
    void SCROLL_FUN();
    void OBJECT_PROC_FUN();
    void OBJ_ARRANGE_FUN();
    void SINGLE_OBJECT_PROC_FUN(const ClipRef& container, const std::vector<int>& items);
    void MULTIPLE_OBJECT_PROC_FUN(const ClipRef& container, const std::vector<int>& items,
                                  const std::vector<std::vector<int>>& pieces);
    void S_CLIP_FUN(const ClipRef& object);
    void SM_CLIP_FUN(const ClipRef& object);
    void zoomfun1();
    void zoomfun2(int item);
    void OBJECT_SPLICE_FUN(int item);
    void Up_Arr_FUN();
    void Down_Arr_FUN();
    ClipRef icon(int item) const;  // md<i>
    bool multiPiece(int item) const;

    // --- drag and the item-use rules (drag.cpp, rule_interpreter.cpp)
    void PAN_DOWN_FUN(const ClipRef& icon);
    void PAN_ENTER_FUN();
    void PAN_UP_FUN();
    void applyRule(int item);  // the operation of the item's dropKind
    // On Load: every item of the panel that a use left hidden in its place (its row has more places,
    // or never uses it up, and one of its flags is set) is hidden again, as play left it.
    void hideItemsKeptAfterUse();
    // A window is open and the item that opened it has left the panel.
    bool openWindowUsedItsItemUp() const;
    void ObjDiffercall();

    // --- inspection window (inspection_window.cpp)
    void IN_WIN_PAN_FUN();
    void IN_WIN_FUN(int window);  // IN_WIN_<n>_FUN
    void CLOSE_BTN_FUN();
    void IN_WIN_OBJ_FUN();
    bool windowClosed() const;

    // --- HUD, dialogs, connectivity (hud.cpp) and the end of play (result_page.cpp)
    void HINT_HOME_FUN();
    void HOME_CLICK_FUN();
    void HOME_YES_FUN();
    void HOME_NO_FUN();
    void HINT_CLICK_FUN();
    void HINT_YES_FUN();
    void HINT_NO_FUN();
    void INTERNETCHECKFUN();
    void isConnectionOn();
    void onNetwork_ChangeHandler();
    void okBtnFun();
    void FINAL_PAGE_FUN();
    void REMOVE_LIST();
    void AGAINBTN_FUN();
    void NextLevelFun();
    void gametimer();
    void timerFun();

    // Runs `task` after `ms`, while this level lives and, when one is given, while `clip` lives.
    void delay(platform::TimeMs ms, const ClipRef& clip, std::function<void(Level&)> task);

    // --- fields
    ClipRef GAME_LEVEL;                                 // the level root
    std::unique_ptr<platform::KeyValueStore> GAME_SO;   // the save slot
    std::array<ClipRef, 5> GME_VIS_BTNARR;              // RightBtn, LeftBtn, UpBtn, DownBtn in slots 1..4
    std::vector<ButtonLabelRow> GME_LBLARR;
    ClipRef GME_PAN_CLIP;    // CONT_MC of the panel
    ClipRef GME_CAL_CLIP;    // `called`
    ClipRef GME_IW_CLIP;     // IN_WIN_PAN
    ClipRef GME_CLIP;        // the open hotspot
    ClipRef DOWN_CLIP;       // a close-up showing a sub-view
    ClipRef GME_DRAG_CLIP;   // the icon pressed last
    bool PAN_PRESSED = false;
    bool GME_IN_WIN_PRESSED = false;
    int GME_IN_WIN_NUM = 0;
    std::vector<int> GME_IN_WIN_ARR;
    std::vector<WindowConsumption> GME_IN_WIN_OBJ_ARR;
    std::vector<ItemRule> OBJECT_PROC_ARR;  // typed rule rows by item
    bool hasWifi = false;
    std::unique_ptr<platform::RepeatingTimer> gid;      // score, every second
    std::unique_ptr<platform::RepeatingTimer> tInt;     // countdown, every second

    // The puzzle widgets' counters by field name (Z<k>_CLICK_COUNT, ...).
    std::map<std::string, int> widgetCounters;
    // The puzzle widgets' clip fields by field name (Z_<k>_CLIP_temp, ...): none until set.
    std::map<std::string, ClipRef> widgetClips;

    // Wiring helpers: handlers and actions reach the level only while it lives. Handlers are known by
    // this object's identity, which every handler holds, so that a later level object can never take
    // the identity of an earlier one whose handlers are still attached to a clip that outlived it.
    platform::HandlerKey key(const char* name) const { return {identity_.get(), name}; }
    platform::HandlerKey key(std::string name) const { return {identity_.get(), std::move(name)}; }
    // A handler given the level and the clip it is attached on (puzzle widgets wire their parts with it).
    platform::ClipHandler clipHandler(std::function<void(Level&, const ClipRef&)> operation);

protected:
    platform::ClipHandler clickHandler(void (Level::*operation)());
    std::function<void()> action(void (Level::*operation)());
    void attachClick(const platform::ClipRef& clip, const char* name, void (Level::*operation)());
    void detachClick(const platform::ClipRef& clip, const char* name);
    // The construction that needs the object shared (handlers hold it weakly), on the link to its
    // shell (null: a standalone link); create() runs it.
    void construct(ShellLink* shell);

private:
    void playButtonSound() const;
    void takeRoomButtons();
    bool countsThisSecond() const;
    void buildFields();
    // The progress stored in the slot, checked against this level's shape; an unusable slot is set
    // aside and reads as empty.
    std::optional<ProgressState> readSlot();
    void detachPanelDrags();
    void runStep(const Step& step, const ClipRef& clip);
    ClipRef resolvePath(const ClipRef& clip, const std::string& path) const;
    void flyToPanel(int item, bool firstPiece);

    LevelTables tables_;
    platform::Services services_;
    ShellLink* shell_ = nullptr;
    std::unique_ptr<ShellLink> standaloneShell_;  // stands in when no shell hosts the level
    platform::FieldTable fields_;
    std::optional<platform::Signal<>::Id> networkWatch_;
    std::shared_ptr<const char> identity_ = std::make_shared<const char>('L');
    bool startPageShown_ = false;  // CLIP_PLAY_FUN has run: the slot has been read
};

}  // namespace latchkey::engine
