#pragma once

#include "core/Geometry.h"
#include "core/Image.h"
#include "platform/display/DisplayObject.h"

namespace desktop {

/// How many pixels away, on each axis, a node drawn at `scale` can cast the shadow.
core::Point shadowReach(const platform::DropShadow& shadow, core::Point scale);

/// Adds the shadow of all that the image holds.
void castShadow(core::Image& image, const platform::DropShadow& shadow, core::Point scale);

}  // namespace desktop
