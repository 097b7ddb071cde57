// A view the game may go to next (Stage::ViewAhead: a clip on the stage at another of its frames),
// painted before it shows, so that a renderer keeps its picture with its draw calls and the frame that
// goes there copies it and paints again only where the real draw calls differ.
//
// The picture is made from the art without touching the display list (no frame changes, no frame
// actions, no revisions): what stays on both frames is painted as it stands now, what the other
// frame brings is painted from its symbols at their first frame, as the timeline would make it,
// before the game sets anything of it; then what the game names it will set there (the view's
// children shown, hidden or at a labelled frame, other clips shown or hidden, the clip in front of
// its siblings). Whatever the game then does differently is only more to paint again, never a wrong
// picture.
#pragma once

#include "platform/canvas.h"
#include "platform/stage.h"

namespace latchkey::platform {

// Paints the stage as it would show `view` (see above); nothing when the view's clip is gone.
void paintViewAhead(const Stage& stage, const Stage::ViewAhead& view, Canvas& canvas);

}  // namespace latchkey::platform
