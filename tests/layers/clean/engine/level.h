// The running level: itself, the tables, progress, the widget interface and the platform core.
#include "engine/progress/save_slot.h"
#include "engine/rules.h"
#include "engine/tables/level_tables.h"
#include "engine/widgets/puzzle_widget.h"
#include "platform/core.h"
