// The solver: the scenario runner, the engine's tables and progress, the widget interface.
#include "app/scenario/runner.h"
#include "app/solver/state.h"
#include "engine/progress/footprint.h"
#include "engine/tables/level_tables.h"
#include "engine/widgets/puzzle_widget.h"
