// Puzzle widgets: the interactive parts a close-up arms (number wheels, an order of buttons, ...).
// Each kind is one file: it reads its data from the level sheet, checks it against the level's
// tables, arms itself on a close-up, gives its `level NAME` fields and says what it needs of the art
// (for the art lint). The kinds are listed by name in puzzle_widgets.cpp, the one registration place.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/inspect.h"

namespace latchkey::engine {

class Level;
class SheetNode;
struct LevelTables;

// What a widget's art must hold, asked of the close-up it is armed on. The art lint answers it and
// reports what is missing, naming `who`.
class WidgetArt {
public:
    enum class Need { Any, Clip };  // Clip: a child with frames of its own
    virtual ~WidgetArt() = default;
    // The close-up's child `name`; false when it is missing (reported).
    virtual bool child(const std::string& name, Need need, const std::string& who) = 0;
    // A child found by child() has at least `frames` frames.
    virtual void framesAtLeast(const std::string& name, int frames, const std::string& who) = 0;
    // The close-up has the label.
    virtual void label(const std::string& label, const std::string& who) = 0;
};

// A move a player has on an armed widget, as the solver plays it: presses on the widget's parts
// (children of the clip it is armed on, by name), one after the other, each a real tap.
// The progress a widget reads and writes, for a search that needs to know what a puzzle can touch.
struct WidgetRefs {
    std::vector<int> flagsRead;
    std::vector<int> flagsSet;
    std::vector<int> itemsUsed;  // used up when it is solved
};

struct WidgetMove {
    std::string what;                  // for a person: "the answer", "figure 2 placed", ...
    std::vector<std::string> presses;  // the parts pressed, in order
};

class PuzzleWidget {
public:
    virtual ~PuzzleWidget() = default;
    virtual std::string kind() const = 0;
    // Faults of the data against the level's tables, each one line starting with `where`.
    virtual void check(const LevelTables& tables, const std::string& where, std::vector<std::string>& faults) const = 0;
    // Arms the widget on the close-up: from scratch, each time the close-up reaches the state.
    virtual void arm(Level& level, const platform::ClipRef& closeup) const = 0;
    // Adds the widget's data and counters to the level's fields.
    virtual void addFields(Level& level, platform::FieldTable& fields) const = 0;
    // Asks the art for what the widget looks for; `who` names the script state that arms it.
    virtual void lintArt(WidgetArt& art, const std::string& who) const = 0;
    // The moves the solver tries on the widget armed on `closeup`, as it stands: the answer in the
    // widget's data once its gate holds (before, the answer cannot count), and the wrong or partial
    // moves that can change progress (set a flag). Moves that only change the widget's own state,
    // which arming starts afresh, are left out. None once the widget is solved or disarmed.
    virtual std::vector<WidgetMove> solverMoves(Level& level, const platform::ClipRef& closeup) const = 0;
    // The children of the armed clip that a player presses to work the widget: a solver presses them
    // only through solverMoves, never one by one.
    virtual std::vector<std::string> partNames() const = 0;
    // What it reads and writes of the progress; false for a widget that does not say, which then
    // counts as touching everything.
    virtual bool progressRefs(WidgetRefs& /*refs*/) const { return false; }
};

using WidgetPtr = std::shared_ptr<const PuzzleWidget>;

// Which widget is armed on a clip, kept on the clip so that a solver can ask it for its moves.
struct ArmedWidget {
    std::weak_ptr<const PuzzleWidget> widget;
    std::weak_ptr<Level> level;
};

// Arms `widget` on `closeup` and keeps the record of it on the clip.
void armWidget(const WidgetPtr& widget, Level& level, const platform::ClipRef& closeup);

// The widget armed on the clip and the level that armed it, while both live; null otherwise.
std::pair<std::shared_ptr<const PuzzleWidget>, std::shared_ptr<Level>> armedWidget(const platform::ClipRef& clip);

// A widget's check of one number of its data: "WHERE: WHAT V is outside LOW..HIGH" when it is.
inline void checkWithin(std::vector<std::string>& faults, const std::string& where, const std::string& what, int value,
                        int low, int high) {
    if (value < low || value > high)
        faults.push_back(where + ": " + what + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                         ".." + std::to_string(high));
}

// One kind of widget: its name in the sheets and its reader of the data object.
struct WidgetKind {
    const char* name;
    WidgetPtr (*read)(const SheetNode& data);
};

// Every kind, in the order of registration.
const std::vector<WidgetKind>& widgetKinds();

// The widget of kind `kind` read from `data`; a SheetFault on `kindNode` for an unknown kind, on
// `data` for data the kind refuses.
WidgetPtr readWidget(const SheetNode& kindNode, const SheetNode& data);

}  // namespace latchkey::engine
