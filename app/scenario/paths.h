// Clip paths of scenario files: instance names joined by "/" below the main timeline, with the
// shorthands @level (the live level's root) and @panel (its panel's content), and what of a clip can
// be seen on the stage, which is what a tap aims at and a drag drops on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clip.h"
#include "platform/geometry.h"
#include "shell/game.h"

namespace latchkey::app {

struct PathLookup {
    platform::ClipRef clip;  // absent when the path does not resolve
    std::string problem;     // why it does not
};

// Each name is looked up among the children its parent shows on its current frame.
PathLookup lookUpPath(const Game& game, std::string_view path);

// The clip, or a ScriptError "<command>: no clip at PATH (...)".
platform::ClipRef requireClip(const Game& game, std::string_view path, std::string_view command);

// True when the clip and every ancestor of it are visible.
bool visibleChain(const platform::ClipRef& clip);

// The part of the clip's stage bounds that lies inside the stage and inside every mask of the clip and
// its ancestors; absent when the clip or an ancestor is invisible or no part of it can be seen. When
// absent, `whyNot` (if given) says which.
std::optional<platform::Rect> visiblePart(const platform::ClipRef& clip, std::string* whyNot = nullptr);

// The centre of the visible part of the clip at `path`: where a tap on it presses. A ScriptError
// "<command>: ..." when the path does not resolve or nothing of the clip can be seen.
platform::Point visibleCentre(const Game& game, std::string_view path, std::string_view command);

// The centre of the visible part of the clip at `path`, else of its whole box: where a drag onto it
// is released, and for a clip that can be seen where a tap on it presses. A ScriptError when the
// path does not resolve or the clip has no box at all.
platform::Point dropPoint(const Game& game, std::string_view path, std::string_view command);

}  // namespace latchkey::app
