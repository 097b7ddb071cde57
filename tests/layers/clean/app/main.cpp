// The program: every layer of the game, the host and the OS.
#include <sys/stat.h>
#include "engine/level.h"
#include "levels/one.h"
#include "platform/host/window.h"
#include "shell/shell.h"
