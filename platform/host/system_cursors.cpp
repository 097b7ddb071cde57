/*
 * Creates the three SDL cursors once, up front, so that show() only picks among handles this
 * object owns until its destructor frees them.
 */
#include "platform/host/system_cursors.h"

#include <SDL.h>

#include <initializer_list>

namespace latchkey::platform {

SystemCursors::SystemCursors()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      busy_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW)) {}

SystemCursors::~SystemCursors() {
    // A cursor SDL could not create is null here and is skipped.
    for (SDL_Cursor* cursor : {busy_, hand_, arrow_})
        if (cursor) SDL_FreeCursor(cursor);
}

void SystemCursors::show(PointerLook look) {
    // Arrow is the fallthrough; a null hand_ or busy_ is not replaced by arrow_.
    SDL_Cursor* wanted = look == PointerLook::Hand ? hand_ : look == PointerLook::Busy ? busy_ : arrow_;
    // A system without the cursor keeps the one it shows.
    if (wanted && wanted != SDL_GetCursor()) SDL_SetCursor(wanted);
}

}  // namespace latchkey::platform
