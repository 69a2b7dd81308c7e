#pragma once

#include "core/Image.h"
#include "desktop/paint/PangoFonts.h"
#include "platform/display/Stage.h"

namespace desktop {

/// The smallest rectangle of whole pixels around `area`; an empty one stays empty.
core::Rect wholePixels(const core::Rect& area);

/// The display tree, on a transparent ground, as it shows in `area`: whole pixels of the stage's window. A pixel
/// comes out the same whichever area it is painted in, unless the shadows of a node reach more than 256 pixels.
core::Image paintStage(const platform::Stage& stage, const PangoFonts& fonts, const core::Rect& area);

}  // namespace desktop
