#include "jigsaw/cutting/PiecePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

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

constexpr int BEVEL_DEPTH = static_cast<int>(255 * 0.6);
/// Beside a straight edge the first pixel's nearness is 80, and the second's 16.
constexpr std::uint8_t RIM_START = 16;
constexpr int RIM_GAIN = 3;
constexpr std::uint8_t RIM_FULL = RIM_START + 255 / RIM_GAIN;
constexpr int RIM_GREY = 190;
constexpr int SHADOW_ALPHA = static_cast<int>(255 * 0.33);
/// A piece at rest casts a soft shadow this many pixels down and to the right, as dark as this at most.
constexpr int REST_SHADOW_SHIFT = 2;
constexpr int REST_SHADOW_ALPHA = static_cast<int>(255 * 0.6);
constexpr int SHADOW_SHIFT = 1;
constexpr std::uint8_t OPAQUE = 255;

/// A pixel of the pieces' page: its grey, then its alpha.
struct GreyAlpha {
    std::uint8_t grey;
    std::uint8_t alpha;
};

void put(std::uint8_t* target, GreyAlpha pixel) {
    target[0] = pixel.grey;
    target[1] = pixel.alpha;
}

/// The light comes from the top left: a pixel is shaded by as much as the shape thins out between two pixels before it
/// and two pixels after it. The lit edges need no work, as the shape is white already.
constexpr GreyAlpha bevelPixel(std::uint8_t before, std::uint8_t after) {
    const std::uint8_t slope = std::max(before, after) - after;
    return {static_cast<std::uint8_t>(255 - slope * BEVEL_DEPTH / SoftMask::FULL), OPAQUE};
}

/// The outline fades out, shaded, over about a pixel. That smooths its steps, and closes the pinpricks that placing
/// small pieces on whole pixels leaves beside their knobs. `nearness` is the sum of the four soft values around.
/// Beyond the rim lies the shadow, black, so that the picture under it does not show. `shade` is the sum of four soft
/// values spread two pixels apart.
constexpr GreyAlpha rimPixel(std::uint8_t nearness, int shade) {
    const std::uint8_t rim = (std::clamp(nearness, RIM_START, RIM_FULL) - RIM_START) * RIM_GAIN;
    const int alpha = std::max<int>(rim, shade * REST_SHADOW_ALPHA / (4 * SoftMask::FULL));
    return {static_cast<std::uint8_t>(rim * RIM_GREY / 256), static_cast<std::uint8_t>(alpha)};
}

/// The two above for every value that they meet, to be looked up along the outlines. A rim's alpha is the larger of
/// what the rim gives alone and what the shadow does.
struct Shades {
    /// By the slope, from none to a full value.
    std::array<std::uint8_t, SoftMask::FULL + 1> bevelGrey{};
    /// By the nearness, without a shadow.
    std::array<GreyAlpha, 256> rim{};
    /// By the shade.
    std::array<std::uint8_t, 4 * SoftMask::FULL + 1> shadowAlpha{};
};

constexpr Shades SHADES = [] {
    Shades shades;
    for (int slope = 0; slope <= SoftMask::FULL; ++slope) {
        shades.bevelGrey.at(slope) = bevelPixel(static_cast<std::uint8_t>(slope), 0).grey;
    }
    for (int nearness = 0; nearness < 256; ++nearness) {
        shades.rim.at(nearness) = rimPixel(static_cast<std::uint8_t>(nearness), 0);
    }
    for (int shade = 0; shade <= 4 * SoftMask::FULL; ++shade) {
        shades.shadowAlpha.at(shade) = rimPixel(RIM_START, shade).alpha;
    }
    return shades;
}();

/// How much of the shape lies around the pixel that is `REST_SHADOW_SHIFT` up and to the left of pixel `x`, blurred:
/// `top` and `bottom` are the soft rows that many rows up and on the pixel's own. `x` is at least `REST_SHADOW_SHIFT`.
int shadeAt(const std::uint8_t* top, const std::uint8_t* bottom, int x) {
    constexpr int SPREAD = 2;
    const int left = x - REST_SHADOW_SHIFT;
    return top[left] + top[left + SPREAD] + bottom[left] + bottom[left + SPREAD];
}

/// The same anywhere on a row, where `top` is none on the first rows.
int restShadow(const std::uint8_t* top, const std::uint8_t* bottom, int x) {
    return x < REST_SHADOW_SHIFT || top == nullptr ? 0 : shadeAt(top, bottom, x);
}

/// Eight bytes in a word.
std::uint64_t eightAt(const std::uint8_t* bytes) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

constexpr int RUN = sizeof(std::uint64_t);
constexpr std::uint64_t ALL_INSIDE = 0x0101010101010101U * Mask::INSIDE;
constexpr int PIECE_BYTES = 2;

/// One pixel of a shape, or of the rim and the shadow around it, which is transparent black where neither reaches.
/// Both are looked up, and one is picked without a branch, since which one a pixel along an outline needs is hard to
/// foretell.
void drawBevelledPixel(std::uint8_t* target, bool inside, std::uint8_t before, std::uint8_t after,
                       std::uint8_t nearness, int shade) {
    const auto shape = static_cast<std::uint8_t>(-static_cast<int>(inside));
    const GreyAlpha rim = SHADES.rim[nearness];
    const std::uint8_t rimAlpha = std::max(rim.alpha, SHADES.shadowAlpha[shade]);
    put(target,
        {static_cast<std::uint8_t>((SHADES.bevelGrey[std::max(before, after) - after] & shape) | (rim.grey & ~shape)),
         static_cast<std::uint8_t>((OPAQUE & shape) | (rimAlpha & ~shape))});
}

/// One row of a shape on its page, with the rows of the soft mask around it.
class BevelledRow {
public:
    BevelledRow(std::uint8_t* target, const std::uint8_t* shape, const SoftMask& soft, int y, int width)
        : _target(target),
          _shape(shape),
          _before(soft.row(y)),
          _upper(soft.row(y + 1) + 1),
          _lower(soft.row(y + 2) + 1),
          _after(soft.row(y + 3) + 3),
          _shadowTop(y >= REST_SHADOW_SHIFT ? soft.row(y - REST_SHADOW_SHIFT) : nullptr),
          _shadowBottom(soft.row(y)),
          _width(width) {}

    /// Most of a shape is flat white, and most of the rest lies far from it: runs of those are told apart a word at a
    /// time.
    void drawRun(int run) const {
        const bool whole = run + RUN <= _width;
        const std::uint64_t inside = whole ? eightAt(_shape + run) : 1;
        if (inside == ALL_INSIDE && eightAt(_before + run) == eightAt(_after + run)) {
            std::fill_n(_target + PIECE_BYTES * run, PIECE_BYTES * RUN, OPAQUE);
        } else if (inside != 0 || !faraway(run)) {
            drawPixels(run, whole);
        }
    }

private:
    /// No pixel of the run lies on the rim, nor in the shadow: see `restShadow`.
    [[nodiscard]] bool faraway(int run) const {
        const int left = std::max(run - REST_SHADOW_SHIFT, 0);
        const bool shaded =
            _shadowTop != nullptr && (eightAt(_shadowTop + left) | eightAt(_shadowTop + run) |
                                      eightAt(_shadowBottom + left) | eightAt(_shadowBottom + run)) != 0;
        return (eightAt(_upper + run) | eightAt(_upper + run + 1) | eightAt(_lower + run) |
                eightAt(_lower + run + 1)) == 0 &&
               !shaded;
    }

    void drawPixels(int run, bool whole) const {
        if (whole && _shadowTop != nullptr && run >= REST_SHADOW_SHIFT) {
            // The commonest run, eight pixels that need no checks.
            for (int x = run; x < run + RUN; ++x) {
                drawPixel(x, shadeAt(_shadowTop, _shadowBottom, x));
            }
            return;
        }
        for (int x = run; x < std::min(run + RUN, _width); ++x) {
            drawPixel(x, restShadow(_shadowTop, _shadowBottom, x));
        }
    }

    void drawPixel(int x, int shade) const {
        // Summed as a byte, as ever: four full values wrap around to none.
        const auto nearness = static_cast<std::uint8_t>(_upper[x] + _upper[x + 1] + _lower[x] + _lower[x + 1]);
        drawBevelledPixel(_target + PIECE_BYTES * x, _shape[x] == Mask::INSIDE, _before[x], _after[x], nearness, shade);
    }

    std::uint8_t* _target;
    const std::uint8_t* _shape;
    const std::uint8_t* _before;
    const std::uint8_t* _upper;
    const std::uint8_t* _lower;
    const std::uint8_t* _after;
    const std::uint8_t* _shadowTop;
    const std::uint8_t* _shadowBottom;
    int _width;
};

// The page is transparent black already, and no two shapes' rectangles overlap, so a run that shows nothing is left as
// it is.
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
