#pragma once

namespace zenth {

enum class Orientation { LANDSCAPE = 0, PORTRAIT = 1 };

/// A change takes effect at the game's next `handleRescale`.
struct ZenthSettings {
    int resolutionWidth = 1024;
    int resolutionHeight = 600;
    int antiAlias = 0;
};

}  // namespace zenth
