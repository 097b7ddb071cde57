// The engine: itself and the platform core.
#include "engine/rules.h"
#include "platform/core.h"
