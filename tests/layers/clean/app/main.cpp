// The program: every layer of the game, the host, and its own subsystems.
#include "app/scenario/runner.h"
#include "app/solver/solver.h"
#include "engine/level.h"
#include "levels/one.h"
#include "platform/host/window.h"
#include "shell/shell.h"
