// The scenario runner: the programs' session, the shell, the platform and its host.
#include "app/scenario/words.h"
#include "app/session.h"
#include "platform/host/offscreen.h"
#include "shell/game.h"
