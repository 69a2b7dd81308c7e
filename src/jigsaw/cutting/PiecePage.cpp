#include "jigsaw/cutting/PiecePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>

namespace jigsaw {
namespace {

/// A mask blurred with the weights 1, 3, 3, 1 across and down. The value at (x, y) is centred a pixel and a half up
/// and to the left of the mask's (x, y), and the raster is `GROWTH` pixels larger each way.
class SoftMask {
public:
    static constexpr int GROWTH = 3;
    static constexpr int FULL = 64;

    explicit SoftMask(const Mask& mask)
        : _width(mask.width() + GROWTH),
          _height(mask.height() + GROWTH),
          _values(std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t{1} * _width * _height)) {
        Mask padded(_width + GROWTH, _height + GROWTH);
        padded.paste(mask, GROWTH, GROWTH);
        std::vector<std::uint8_t> line(padded.width());
        for (int y = 0; y < _height; ++y) {
            blur(padded.row(y).data(), padded.width(), line);
            blur(line.data(), 1, std::span(&_values[std::size_t{1} * y * _width], _width));
        }
    }

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] const std::uint8_t* row(int y) const { return &_values[y * _width]; }

private:
    /// Eight values at a time, each in a byte of a word: no value reaches `FULL` + 1 before the last step, so no
    /// byte carries into the next.
    static void blur(const std::uint8_t* source, std::size_t step, std::span<std::uint8_t> result) {
        std::size_t i = 0;
        for (; i + sizeof(Lanes) <= result.size(); i += sizeof(Lanes)) {
            const Lanes sum = lanesAt(source + i) + 3 * (lanesAt(source + i + step) + lanesAt(source + i + 2 * step)) +
                              lanesAt(source + i + 3 * step);
            std::memcpy(&result[i], &sum, sizeof sum);
        }
        for (; i < result.size(); ++i) {
            result[i] = source[i] + 3 * (source[i + step] + source[i + 2 * step]) + source[i + 3 * step];
        }
    }

    using Lanes = std::uint64_t;

    static Lanes lanesAt(const std::uint8_t* values) {
        Lanes lanes = 0;
        std::memcpy(&lanes, values, sizeof lanes);
        return lanes;
    }

    int _width;
    int _height;
    /// Every value is written, each row whole, so none is set first.
    std::unique_ptr<std::uint8_t[]> _values;
};

constexpr int SHADOW_ALPHA = static_cast<int>(255 * 0.33);
constexpr int SHADOW_SHIFT = 1;
constexpr std::uint8_t OPAQUE = 255;

/// The bevel's light comes from the top left, at 45 degrees: the soft mask is sampled `BEVEL_OFFSET` pixels towards it
/// and away from it, and a pixel is shaded by as much as the shape thins out between the two. The shade is black, at
/// most `BEVEL_SHADOW` opaque, times `BEVEL_STRENGTH`. The lit edges need no work, as the shape is white already.
constexpr double BEVEL_OFFSET = 2;
constexpr double BEVEL_SHADOW = 0.5;
constexpr double BEVEL_STRENGTH = 0.8;

/// A soft value is centred a pixel and a half up and to the left of its index, so the point sampled on each axis lies
/// between two indices: 0 and 1 towards the light, 3 and 2 away from it, the nearer first. These weigh the two out of
/// `WEIGHT_SCALE`; across and down they multiply.
constexpr int WEIGHT_SCALE = 256;

/// For a value of 0 or more.
constexpr int nearest(double value) {
    const int whole = static_cast<int>(value);
    return value - whole < 0.5 ? whole : whole + 1;
}

constexpr double OFFSET_ALONG_AXIS = std::numbers::sqrt2 * BEVEL_OFFSET / 2;
constexpr double AWAY_INDEX = SoftMask::GROWTH / 2.0 + OFFSET_ALONG_AXIS;
static_assert(AWAY_INDEX > 2.5 && AWAY_INDEX < 3);
constexpr int NEAR_WEIGHT = nearest((AWAY_INDEX - 2) * WEIGHT_SCALE);
constexpr int FAR_WEIGHT = WEIGHT_SCALE - NEAR_WEIGHT;

/// The full slope, a soft value's full span weighed in two dimensions.
constexpr std::uint32_t FULL_SLOPE = std::uint32_t{SoftMask::FULL} * WEIGHT_SCALE * WEIGHT_SCALE;
/// The grey taken off at the full slope, in steps of 1 / 256 of a grey level.
constexpr auto DARKEST = static_cast<std::uint32_t>(nearest(255 * BEVEL_SHADOW * BEVEL_STRENGTH * 256));
static_assert(std::uint64_t{FULL_SLOPE} * DARKEST < (std::uint64_t{1} << 40U));

/// Eight bytes in a word.
std::uint64_t eightAt(const std::uint8_t* bytes) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

constexpr int RUN = sizeof(std::uint64_t);
constexpr std::uint64_t ALL_INSIDE = 0x0101010101010101U * Mask::INSIDE;
constexpr std::uint64_t ALL_FULL = 0x0101010101010101U * SoftMask::FULL;
constexpr int PIECE_BYTES = 2;

/// One row of a shape on its page, with the rows of the soft mask around it. Nothing is drawn outside the shape.
class BevelledRow {
public:
    BevelledRow(std::uint8_t* target, const std::uint8_t* shape, const SoftMask& soft, int y, int width)
        : _target(target),
          _shape(shape),
          _lit{soft.row(y), soft.row(y + 1)},
          _shaded{soft.row(y + 3), soft.row(y + 2)},
          _width(width) {}

    /// Most of a shape is flat white: runs that the slope cannot reach are told apart a word at a time.
    void drawRun(int run) const {
        const bool whole = run + RUN <= _width;
        const std::uint64_t inside = whole ? eightAt(_shape + run) : 1;
        if (inside == 0) {
            return;
        }
        if (inside == ALL_INSIDE && fullAwayFromTheLight(run)) {
            std::fill_n(_target + PIECE_BYTES * run, PIECE_BYTES * RUN, OPAQUE);
            return;
        }
        for (int x = run; x < std::min(run + RUN, _width); ++x) {
            if (_shape[x] == Mask::INSIDE) {
                drawPixel(x);
            }
        }
    }

private:
    /// Two rows of soft values, the nearer to the sampled point first.
    struct Rows {
        const std::uint8_t* nearer;
        const std::uint8_t* farther;
    };

    /// Where the shape is whole away from the light it cannot thin out towards it.
    [[nodiscard]] bool fullAwayFromTheLight(int run) const {
        return (eightAt(_shaded.nearer + run + 3) & eightAt(_shaded.nearer + run + 2) &
                eightAt(_shaded.farther + run + 3) & eightAt(_shaded.farther + run + 2)) == ALL_FULL;
    }

    /// The soft mask at a point between indices `nearer` and `farther` across, and between the two rows down.
    static std::uint32_t sample(const Rows& rows, int nearer, int farther) {
        return std::uint32_t{rows.nearer[nearer]} * (NEAR_WEIGHT * NEAR_WEIGHT) +
               (std::uint32_t{rows.nearer[farther]} + rows.farther[nearer]) * (NEAR_WEIGHT * FAR_WEIGHT) +
               std::uint32_t{rows.farther[farther]} * (FAR_WEIGHT * FAR_WEIGHT);
    }

    void drawPixel(int x) const {
        const std::uint32_t towards = sample(_lit, x, x + 1);
        const std::uint32_t away = sample(_shaded, x + 3, x + 2);
        const std::uint32_t slope = std::max(towards, away) - away;
        const auto shade = static_cast<std::uint32_t>((std::uint64_t{slope} * DARKEST + FULL_SLOPE * 128) /
                                                      (std::uint64_t{FULL_SLOPE} * 256));
        _target[PIECE_BYTES * x] = static_cast<std::uint8_t>(255 - shade);
        _target[PIECE_BYTES * x + 1] = OPAQUE;
    }

    std::uint8_t* _target;
    const std::uint8_t* _shape;
    /// The soft rows on either side of the point sampled towards the light, and away from it.
    Rows _lit;
    Rows _shaded;
    int _width;
};

// The page is transparent black already, and no two shapes' rectangles overlap, so only the shape is written.
void drawBevelled(core::ChannelImage& page, const PiecePage::Placement& place, const SoftMask& soft) {
    const int width = std::min(place.mask->width(), page.width() - place.x);
    const int height = std::min(place.mask->height(), page.height() - place.y);
    for (int y = 0; y < height; ++y) {
        const BevelledRow row(&page.row(place.y + y)[std::size_t{PIECE_BYTES} * place.x], place.mask->row(y).data(),
                              soft, y, width);
        for (int run = 0; run < width; run += RUN) {
            row.drawRun(run);
        }
    }
}

// Every second value of the soft mask is the mask halved and blurred. Its fringe may lie over a neighbour's.
void drawShadow(core::ChannelImage& page, const PiecePage::Placement& place, const SoftMask& soft) {
    const int left = (place.x + 1) / 2 - 1 + SHADOW_SHIFT;
    const int top = (place.y + 1) / 2 - 1 + SHADOW_SHIFT;
    const int width = std::min((soft.width() + 1 - place.x % 2) / 2, page.width() - left);
    const int height = std::min((soft.height() + 1 - place.y % 2) / 2, page.height() - top);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = soft.row(2 * y + place.y % 2) + place.x % 2;
        std::uint8_t* target = page.row(top + y).data() + left;
        // Without a branch, since the fringe is where it is hard to foretell: no shape lends an alpha of 0.
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<std::uint8_t>(source[2 * x] * SHADOW_ALPHA / SoftMask::FULL);
            target[x] = std::max(target[x], alpha);
        }
    }
}

}  // namespace

bool PiecePage::place(const Mask& mask) {
    if (_shelfWidth + mask.width() > SIDE) {
        _shelfTop += _shelfHeight;
        _shelfWidth = 0;
        _shelfHeight = 0;
    }
    if (_shelfTop + mask.height() > SIDE && !_placements.empty()) {
        return false;
    }
    _placements.push_back({&mask, _shelfWidth, _shelfTop});
    _shelfWidth += mask.width();
    _shelfHeight = std::max(_shelfHeight, mask.height());
    return true;
}

int PiecePage::height() const {
    const int used = _shelfTop + _shelfHeight;
    return std::min(used + used % 2, SIDE);
}

PiecePage::Images PiecePage::draw() const {
    using Channels = core::ChannelImage::Channels;
    Images images{{SIDE, height(), Channels::GreyAlpha}, {SIDE / 2, height() / 2, Channels::Alpha}};
    for (const Placement& placement : _placements) {
        // A page drawn again, after a lost context, finds its masks packed.
        const Mask unpacked = placement.mask->packed() ? placement.mask->unpacked() : Mask();
        const Placement drawn{placement.mask->packed() ? &unpacked : placement.mask, placement.x, placement.y};
        const SoftMask soft(*drawn.mask);
        drawBevelled(images.pieces, drawn, soft);
        drawShadow(images.shadows, drawn, soft);
    }
    return images;
}

}  // namespace jigsaw
