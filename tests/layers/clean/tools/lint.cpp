// A tool: the levels, the engine and the platform core.
#include "engine/level.h"
#include "levels/one.h"
#include "platform/core.h"
#include "tools/lint.h"
