// The shell: the engine and the platform core.
#include <cstdlib>
#include "engine/level.h"
#include "platform/core.h"
#include "shell/screens.h"
