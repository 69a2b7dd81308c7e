#pragma once

#include "core/Geometry.h"

struct SDL_Window;

namespace desktop {

/// Asks the window manager to keep the window in `shape` as the player resizes it, and no smaller than `minimum`.
/// Nothing happens where the window is not an X11 one: SDL itself has no such request.
void keepShape(SDL_Window* window, core::Size shape, core::Size minimum);

}  // namespace desktop
