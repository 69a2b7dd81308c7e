#pragma once

#include "core/Geometry.h"

namespace jigsaw {

/// How a screen is shared between the picture and the tray below it, in pixels with their fractions.
struct PictureFit {
    PictureFit(core::Size screen, bool landscape);

    core::Size picture;
    double traySize = 0;
};

}  // namespace jigsaw
