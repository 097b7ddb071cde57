// A level: the engine.
#include "engine/level.h"
#include "levels/one.h"
