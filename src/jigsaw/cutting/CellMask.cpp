#include "jigsaw/cutting/CellMask.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

/// The samples from `from` on whose fraction passes `within`, which holds for a single run of them, or none.
template <typename Within>
std::size_t runStart(const Samples& samples, Within within, std::size_t from = 0) {
    return std::partition_point(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(),
                                [&](const Sample& sample) { return !within(sample.fraction); }) -
           samples.begin();
}

/// Where along a row of samples a test holds: from `from` up to, but not at, `to`.
struct Run {
    std::size_t from;
    std::size_t to;

    /// The samples' fractions grow, so the points between the two sides that run along the other axis lie in one run.
    static Run between(const Samples& samples, double low, double high) {
        const std::size_t from = runStart(samples, [&](double fraction) { return low <= fraction; });
        const std::size_t to = runStart(samples, [&](double fraction) { return !(fraction <= high); }, from);
        return {from, to};
    }

    /// Without a branch, which the edge of a run would make hard to foretell.
    [[nodiscard]] std::uint8_t holds(std::size_t index) const {
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(from <= index) &
                                         static_cast<std::uint8_t>(index < to));
    }
};

bool onMask(const Sample& sample, int length) {
    return sample.pixel >= 0 && sample.pixel < length;
}

/// The samples along x that land on a mask, with what each tells of the samples along y.
struct Columns {
    Columns(const Samples& samples, int width, const Samples& rows) {
        std::ranges::copy_if(samples, std::back_inserter(shown), [&](const Sample& x) { return onMask(x, width); });
        for (const Sample& x : shown) {
            sidesDown.push_back(x.withinOuter ? Run::between(rows, x.low, x.high) : Run{0, 0});
            inner.push_back(x.withinOuter && x.withinInner ? 1 : 0);
        }
    }

    Samples shown;
    /// The rows that lie between each one's sides, none if it lies beyond the outer bounds.
    std::vector<Run> sidesDown;
    /// Whether each one lies within the inner bounds, 1 or 0.
    std::vector<std::uint8_t> inner;
};

// Only `OUTSIDE` is written, and a mask holds nothing but it and `INSIDE`, so a pixel that two samples land on is
// cleared if either lies outside, in any order.
void clearRow(std::uint8_t* line, const Columns& columns, const Sample& y, std::size_t row) {
    static_assert(Mask::OUTSIDE == 0 && Mask::INSIDE == 1);
    const Samples& shown = columns.shown;
    const Run across = y.withinOuter ? Run::between(shown, y.low, y.high) : Run{0, 0};
    const std::uint8_t inner = y.withinOuter && y.withinInner ? 1 : 0;
    // Beyond the sides across the row only the inner bounds keep a point, and in most rows they keep none.
    for (const Run beyond : {Run{0, across.from}, Run{across.to, shown.size()}}) {
        if (inner == 0 && beyond.from < beyond.to) {
            std::fill(line + shown[beyond.from].pixel, line + shown[beyond.to - 1].pixel + 1, Mask::OUTSIDE);
        }
        for (std::size_t column = beyond.from; inner != 0 && column < beyond.to; ++column) {
            line[shown[column].pixel] &= columns.inner[column];
        }
    }
    for (std::size_t column = across.from; column < across.to; ++column) {
        line[shown[column].pixel] &= columns.sidesDown[column].holds(row) | (columns.inner[column] & inner);
    }
}

// A point is in the cell where it lies within the outer bounds, and either between all four sides or within the inner
// bounds. Along a row the sides across it hold in a run of samples, and down a column those across that: so each
// point costs two comparisons of whole numbers.
void clearOutside(Mask& mask, const Samples& samplesAlongX, const Samples& rows) {
    const Columns columns(samplesAlongX, mask.width(), rows);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (onMask(rows[row], mask.height())) {
            clearRow(mask.row(rows[row].pixel).data(), columns, rows[row], row);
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
