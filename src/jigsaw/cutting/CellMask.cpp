#include "jigsaw/cutting/CellMask.h"

#include <algorithm>
#include <cstdint>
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

/// The samples along x, a list for each of their values, and only those that land in the mask.
struct Columns {
    Columns(const Samples& samples, int maskWidth) {
        for (const Sample& x : samples) {
            if (x.pixel >= 0 && x.pixel < maskWidth) {
                pixel.push_back(x.pixel);
                fraction.push_back(x.fraction);
                low.push_back(x.low);
                high.push_back(x.high);
                withinOuter.push_back(x.withinOuter);
                withinInner.push_back(x.withinInner);
            }
        }
    }

    std::vector<int> pixel;
    std::vector<double> fraction;
    std::vector<double> low;
    std::vector<double> high;
    std::vector<std::uint8_t> withinOuter;
    std::vector<std::uint8_t> withinInner;
};

/// Row by row, with the test of `pointInCell` taken apart so that a row's loop has no branches: a pixel stays
/// inside only while every sample that falls into it is inside.
void clearOutside(Mask& mask, const Samples& columnSamples, const Samples& rows) {
    const Columns columns(columnSamples, mask.width());
    for (const Sample& y : rows) {
        if (y.pixel < 0 || y.pixel >= mask.height()) {
            continue;
        }
        std::uint8_t* line = mask.row(y.pixel).data();
        const std::uint8_t rowOuter = y.withinOuter;
        const std::uint8_t rowInner = y.withinInner;
        for (std::size_t i = 0; i < columns.pixel.size(); ++i) {
            const std::uint8_t withinSides = static_cast<std::uint8_t>(columns.low[i] <= y.fraction) &
                                             static_cast<std::uint8_t>(y.fraction <= columns.high[i]) &
                                             static_cast<std::uint8_t>(y.low <= columns.fraction[i]) &
                                             static_cast<std::uint8_t>(columns.fraction[i] <= y.high);
            line[columns.pixel[i]] &=
                columns.withinOuter[i] & rowOuter & (withinSides | (columns.withinInner[i] & rowInner));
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
