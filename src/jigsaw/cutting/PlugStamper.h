#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/Geometry.h"
#include "core/Image.h"
#include "jigsaw/cutting/CutSize.h"
#include "jigsaw/cutting/JigsawCell.h"

namespace jigsaw {

/// Stamps a knob into one mask and a hole into the other along every inner line of a cut, a column of the plug
/// image at a time. That image is 128 pixels square; its black pixels are the shape, which rises from (64, 80).
class PlugStamper {
public:
    PlugStamper(core::Image plugImage, const CutSize& size);

    /// Fixes every inner plug's place on its curve. The cells must have their masks, and must stay where they are.
    void anchorPlugs(std::span<JigsawCell> cells);
    void stampNextColumn();

    /// The part of the image that has been stamped; the last column may take it a little past 1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool finished() const { return progress() >= 1; }
    /// The distance between two samples of the image.
    [[nodiscard]] double plugStep() const { return _plugStep; }

private:
    /// One knob or hole: how a point of the shape lands in its cell's mask.
    struct Stamp {
        core::Point anchor;
        /// Where a step of one image pixel to the right leads; a step up leads a quarter turn further.
        core::Point right;
        std::uint8_t value;
    };

    /// The knobs and holes of one cell, in the order of stamping: one for each side that is not an edge.
    struct Stamps {
        Mask* mask;
        std::array<Stamp, 4> each;
        std::size_t count;
    };

    [[nodiscard]] Stamps stampsOf(JigsawCell& cell) const;
    [[nodiscard]] Stamp stampOf(const JigsawCell& cell, const JigsawPlug& plug, bool isKnob) const;
    /// The shape's samples in the current column: to the right of, and above, the middle of its base.
    [[nodiscard]] std::vector<core::Point> columnSamples() const;

    core::Image _plugImage;
    CutSize _size;
    double _plugStep;
    double _column = 0;
    std::vector<Stamps> _stampsByCell;
};

}  // namespace jigsaw
