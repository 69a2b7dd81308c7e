#pragma once

#include <algorithm>

namespace jigsaw {

/// The size, in pixels, at which a cut is made.
struct CutSize {
    CutSize(double pictureWidth, double pictureHeight, int columns, int rows)
        : imageWidth(pictureWidth),
          imageHeight(pictureHeight),
          margin(static_cast<int>(std::min(pictureWidth / columns, pictureHeight / rows) / 3)) {}

    /// The picture as it is shown on the board; these need not be whole numbers.
    double imageWidth;
    double imageHeight;
    /// The room for knobs around each cell's outer bounds.
    int margin;
};

}  // namespace jigsaw
