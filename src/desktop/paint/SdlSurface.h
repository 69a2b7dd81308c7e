#pragma once

#include <SDL.h>

#include "core/Image.h"
#include "desktop/Owned.h"

namespace desktop {

using SdlSurface = Owned<SDL_Surface, SDL_FreeSurface>;

/// A copy whose colours are not multiplied by their alpha, as SDL expects. Null for an empty image.
SdlSurface toSurface(const core::Image& image);
core::Image toImage(SDL_Surface& surface);

}  // namespace desktop
