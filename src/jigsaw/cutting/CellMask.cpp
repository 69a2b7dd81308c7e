#include "jigsaw/cutting/CellMask.h"

#include <algorithm>
#include <vector>

namespace jigsaw {
namespace {

/// Just under a pixel, so that no row or column of a band goes without a sample.
constexpr double SAMPLE_STEP = 0.98;

/// All that the outline test needs to know about one x, or about one y. A side's curve depends on a single
/// coordinate, so it is evaluated once for a whole column, or row, of samples.
struct Sample {
    int pixel;
    double fraction;
    bool withinOuter;
    bool withinInner;
    /// Where the two sides that run along this axis lie on the other axis.
    double low;
    double high;
};

using Samples = std::vector<Sample>;

bool pointInCell(const Sample& x, const Sample& y) {
    const bool withinSides = x.low <= y.fraction && y.fraction <= x.high && y.low <= x.fraction && x.fraction <= y.high;
    return x.withinOuter && y.withinOuter && (withinSides || (x.withinInner && y.withinInner));
}

/// A cell seen along x or along y.
struct Axis {
    /// The curve's other coordinate, taking the fraction along the chord for its parameter.
    [[nodiscard]] double sideAt(const CubicBezier& side, double fraction) const {
        const double start = side.control1.*along;
        return side.at((fraction - start) / (side.control2.*along - start)).*across;
    }

    /// From a pixel before one fraction to a pixel after the other.
    [[nodiscard]] Samples samples(double from, double to) const {
        Samples result;
        for (double position = from * scale - 1; position <= to * scale + 1;) {
            const double fraction = position / scale;
            result.push_back({.pixel = static_cast<int>(margin + position - outerLow * scale),
                              .fraction = fraction,
                              .withinOuter = fraction >= outerLow && fraction <= outerHigh,
                              .withinInner = fraction > innerLow && fraction < innerHigh,
                              .low = sideAt(lowSide, fraction),
                              .high = sideAt(highSide, fraction)});
            position += SAMPLE_STEP;
        }
        return result;
    }

    [[nodiscard]] Samples whole() const { return samples(outerLow, outerHigh); }
    [[nodiscard]] Samples lowBand() const { return samples(outerLow, innerLow); }
    [[nodiscard]] Samples highBand() const { return samples(innerHigh, outerHigh); }
    /// At least a pixel, even for a cell that the jitter has turned inside out.
    [[nodiscard]] int maskLength() const {
        return std::max(1, static_cast<int>(outerHigh * scale - outerLow * scale + 2 * margin));
    }

    double core::Point::* along;
    double core::Point::* across;
    double scale;
    int margin;
    double outerLow, innerLow, innerHigh, outerHigh;
    const CubicBezier& lowSide;
    const CubicBezier& highSide;
};

void clearOutside(Mask& mask, const Samples& columns, const Samples& rows) {
    for (const Sample& y : rows) {
        for (const Sample& x : columns) {
            if (!pointInCell(x, y)) {
                mask.set(x.pixel, y.pixel, Mask::OUTSIDE);
            }
        }
    }
}

}  // namespace

Mask makeCellMask(const JigsawCell& cell, const CutSize& size) {
    const Axis x{&core::Point::x,
                 &core::Point::y,
                 size.imageWidth,
                 size.margin,
                 cell.outer.left,
                 cell.inner.left,
                 cell.inner.right,
                 cell.outer.right,
                 cell.topConnection.segment,
                 cell.bottomConnection.segment};
    const Axis y{&core::Point::y,
                 &core::Point::x,
                 size.imageHeight,
                 size.margin,
                 cell.outer.top,
                 cell.inner.top,
                 cell.inner.bottom,
                 cell.outer.bottom,
                 cell.leftConnection.segment,
                 cell.rightConnection.segment};

    Mask mask(x.maskLength(), y.maskLength());
    mask.fillRect(size.margin, size.margin, mask.width() - 2 * size.margin, mask.height() - 2 * size.margin);

    // The outline stays between the outer and the inner bounds, so only those four bands are tested.
    const Samples columns = x.whole();
    clearOutside(mask, columns, y.lowBand());
    clearOutside(mask, columns, y.highBand());
    const Samples rows = y.whole();
    clearOutside(mask, x.lowBand(), rows);
    clearOutside(mask, x.highBand(), rows);
    return mask;
}

}  // namespace jigsaw
