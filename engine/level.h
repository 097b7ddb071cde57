// The level object: one play of one level on its root clip. It shows the start page with Play and
// Load, starts play fresh or from the save slot, resets, and writes and reads the slot; and it wires
// the parts that run the level on its root, each owning its clips and sharing the level context
// (level_context.h): rooms and hotspots (rooms.h), the panel and pick-up (panel.h), drag and the
// item-use rules (item_drag.h), the inspection window (inspection_window.h), the HUD and the result
// page (hud.h) and the scene scripts with their puzzle widgets (script_runner.h, puzzle_widget.h).
// Every level is this one class given the tables of its sheet (level_sheet.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip_values.h"
#include "engine/hud.h"
#include "engine/inspection_window.h"
#include "engine/item_drag.h"
#include "engine/level_context.h"
#include "engine/panel.h"
#include "engine/rooms.h"
#include "engine/script_runner.h"
#include "platform/inspect.h"
#include "platform/store.h"

namespace latchkey::engine {

class Level : public LevelContext, public std::enable_shared_from_this<Level> {
public:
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

    // The name the scenario runner shows for the level object: "Level<k>".
    virtual std::string className() const { return "Level" + std::to_string(levelNumber()); }
    const platform::FieldTable& fields() const { return fields_; }

    // Ends what runs by itself (timers, the network watch) when the shell drops the object.
    void shutdown() { hud_.shutdown(); }

    void showStartPage();
    void playFresh();     // Play on the start page
    void playFromSlot();  // Load on the start page
    void startPlay();
    // What starting play sets on the level's page, whatever the start page left there (named with the
    // first room to paint it ahead as it will show).
    static const std::vector<platform::Stage::ChildAhead>& pageSetAtPlayStart();
    void resetProgress();
    void save();
    // What save() writes to the slot now; none while it would write nothing (before the start page).
    std::optional<platform::StoreValue> saveContents() const;
    bool load();
    void clearSlot() { saveSlot_->clear(); }
    // Why Load would refuse `slot` as this level's save ("" when it would load it), judged by the
    // reader Load uses, without touching the slot on disk.
    std::string slotRefusal(const platform::StoreValue& slot) const;
    void armRateButton();

protected:
    // The construction that needs the object shared (handlers hold it weakly), on the link to its
    // shell (null: a standalone link); create() runs it.
    void construct(ShellLink* shell);

private:
    void buildFields();
    // The progress stored in the slot, checked against this level's shape; an unusable slot is set
    // aside and reads as empty.
    std::optional<ProgressState> readSlot();

    Rooms rooms_{*this};
    Panel panel_{*this};
    ItemDrag drag_{*this};
    InspectionWindow window_{*this};
    Hud hud_{*this};
    ScriptRunner scripts_{*this};
    platform::FieldTable fields_;
    std::unique_ptr<platform::KeyValueStore> saveSlot_;
    bool startPageShown_ = false;  // the start page has run: the slot has been read
};

}  // namespace latchkey::engine
