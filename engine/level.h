// The level object: one play of one level on its root clip. It shows the start page with Play and
// Load, holds the progress state, starts play fresh or from the save slot, resets, and writes and
// reads the slot. Level1, Level2 and Level3 are this one engine given their own tables.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/level_tables.h"
#include "engine/progress_state.h"
#include "engine/shell_link.h"
#include "platform/clip.h"
#include "platform/event_loop.h"
#include "platform/inspect.h"
#include "platform/services.h"
#include "platform/store.h"

namespace latchkey::engine {

class Level : public ProgressState, public std::enable_shared_from_this<Level> {
public:
    // Makes the level object on its root and runs its construction (start page wiring included).
    template <typename LevelClass>
    static std::shared_ptr<LevelClass> create(platform::ClipRef root, const platform::Services& services) {
        auto level = std::make_shared<LevelClass>(std::move(root), services);
        level->construct();
        return level;
    }

    Level(LevelTables tables, platform::ClipRef root, const platform::Services& services);
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    const LevelTables& tables() const { return tables_; }
    int levelNumber() const { return tables_.levelNumber; }
    virtual std::string className() const = 0;
    const platform::FieldTable& fields() const { return fields_; }

    // Ends what runs by itself (timers, the network watch) when the shell drops the object.
    void shutdown();

    // --- the level object's operations
    void CLIP_PROCESS_FUN();
    void CLIP_PLAY_FUN();
    void Play_level_Fun();
    void LOADBTN_Fun();
    void INIT_FUN();
    void GAME_RESET_FUN();
    void SAVE_FUN();
    bool LOAD_FUN();
    void ZOOM_CHECK_FUN(int hotspot);
    void DisabledFunc() { shell().Main_DisabledFunc(); }
    void EnabledFunc() { shell().Main_EnabledFunc(); }

    // Room entry CLIP_<N>_FUN, for room N on root frame N + 1.
    void roomEntry(int room);
    void FINAL_PAGE_FUN();
    void REMOVE_LIST();
    void AGAINBTN_FUN();
    void NextLevelFun();

    // Played in every room and by the HUD.
    void gametimer();
    void timerFun();

    // --- fields
    platform::ClipRef GAME_LEVEL;                       // the level root
    std::unique_ptr<platform::KeyValueStore> GAME_SO;   // the save slot
    std::array<platform::ClipRef, 5> GME_VIS_BTNARR;    // RightBtn, LeftBtn, UpBtn, DownBtn in slots 1..4
    std::vector<ButtonLabelRow> GME_LBLARR;
    platform::ClipRef GME_PAN_CLIP;
    platform::ClipRef GME_CAL_CLIP;
    platform::ClipRef GME_IW_CLIP;
    std::unique_ptr<platform::RepeatingTimer> gid;      // score, every second
    std::unique_ptr<platform::RepeatingTimer> tInt;     // countdown, every second

protected:
    ShellLink& shell() const { return *shell_; }
    const platform::Services& services() const { return services_; }

    // Wiring helpers: handlers and actions reach the level only while it lives.
    platform::HandlerKey key(const char* name) const { return {this, name}; }
    platform::ClipHandler clickHandler(void (Level::*operation)());
    std::function<void()> action(void (Level::*operation)());
    void attachClick(const platform::ClipRef& clip, const char* name, void (Level::*operation)());
    void detachClick(const platform::ClipRef& clip, const char* name);

    // What the engine's room, panel, window and HUD parts add on top of the level object.
    virtual void IN_WIN_PAN_FUN() {}
    virtual void BTN_VISIBLE_FUN() {}
    virtual void BTN_PROCESS_FUN() {}
    virtual void SCROLL_FUN() {}
    virtual void HINT_HOME_FUN() {}
    virtual void OBJECT_DRAG_FUN() {}
    virtual void OBJECT_INIT_FUN() {}
    virtual void OBJECT_PROC_FUN() {}
    virtual void OBJ_ARRANGE_FUN() {}
    virtual void detachPanelDrags() {}

private:
    void construct();
    void takeRoomButtons();
    bool countsThisSecond() const;
    void buildFields();
    // The slot as stored, checked against this level's shape; a slot that is unusable is set aside.
    bool slotUsable();

    LevelTables tables_;
    platform::Services services_;
    ShellLink* shell_;
    std::unique_ptr<ShellLink> inertShell_;  // stands in when the root has no shell above it (tests)
    platform::FieldTable fields_;
};

}  // namespace latchkey::engine
