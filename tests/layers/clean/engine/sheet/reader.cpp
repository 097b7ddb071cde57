// The sheet reader: the tables it fills and the widget interface it hands data to.
#include "engine/art_names.h"
#include "engine/sheet/node.h"
#include "engine/tables/level_tables.h"
#include "engine/widgets/puzzle_widget.h"
#include "platform/core.h"
