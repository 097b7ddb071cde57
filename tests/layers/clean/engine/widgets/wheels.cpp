// A widget: the running level, the tables and the sheet's node reader.
#include "engine/level.h"
#include "engine/sheet/node.h"
#include "engine/tables/level_tables.h"
#include "engine/widgets/puzzle_widget.h"
