#pragma once

#include <vector>

#include "core/Image.h"
#include "jigsaw/cutting/Mask.h"

namespace jigsaw {

/// Masks side by side on shelves, from which a piece texture and its shadow texture are drawn.
class PiecePage {
public:
    static constexpr int SIDE = 2048;

    /// A mask with its top left corner.
    struct Placement {
        const Mask* mask;
        int x;
        int y;
    };

    struct Images {
        /// The shapes in opaque white, shaded inside their edges away from the light, on transparent black: grey and
        /// alpha.
        core::ChannelImage pieces;
        /// The shapes in soft, faint black, at half size and a pixel down and to the right: alpha alone.
        core::ChannelImage shadows;
    };

    /// False when the mask would cross the bottom edge. An empty page takes any mask, and clips one that is too
    /// large. The mask must outlive the page.
    bool place(const Mask& mask);

    /// In the order of placing.
    [[nodiscard]] const std::vector<Placement>& placements() const { return _placements; }
    /// The page is `SIDE` wide, and ends below its last shelf: empty rows would only cost time and memory.
    [[nodiscard]] int height() const;

    [[nodiscard]] Images draw() const;

private:
    std::vector<Placement> _placements;
    int _shelfTop = 0;
    int _shelfWidth = 0;
    int _shelfHeight = 0;
};

}  // namespace jigsaw
