#include "jigsaw/cutting/PlugStamper.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {
namespace {

constexpr double IMAGE_SIDE = 128;
constexpr core::Point BASE_CENTRE{64, 80};
/// The whole image's size in a mask, for a hole, in margins.
constexpr double PLUG_SIZE = 1.2;
/// A knob is larger than its hole, so that no background shows between the two.
constexpr double KNOB_SCALE = 1.2;
/// Two samples to a pixel of the margin land 0.72 mask pixels apart at most, which leaves no gaps.
constexpr double SAMPLES_PER_MARGIN_PIXEL = 2;
/// The curve's direction is taken between the points this far before and after the plug.
constexpr double TANGENT_REACH = 0.1;
constexpr core::Pixel COLOUR_BITS = 0xFFFFFF;

void anchorPlug(const JigsawSide& side) {
    JigsawPlug& plug = *side.plug;
    if (side.isEdge || plug.cached) {
        return;
    }
    const core::Point direction =
        side.segment.at(plug.position + TANGENT_REACH) - side.segment.at(plug.position - TANGENT_REACH);
    plug.tangent = std::atan2(direction.y, direction.x);
    plug.actualPosition = side.segment.at(plug.position);
    plug.cached = true;
}

}  // namespace

PlugStamper::PlugStamper(core::Image plugImage, const CutSize& size)
    : _plugImage(std::move(plugImage)),
      _size(size),
      _plugStep(IMAGE_SIDE / SAMPLES_PER_MARGIN_PIXEL / std::max(size.margin, 1)) {}

void PlugStamper::anchorPlugs(std::span<JigsawCell> cells) {
    for (const JigsawCell& cell : cells) {
        anchorPlug(cell.leftConnection);
        anchorPlug(cell.topConnection);
    }
    for (JigsawCell& cell : cells) {
        _stampsByCell.push_back(stampsOf(cell));
    }
}

PlugStamper::Stamps PlugStamper::stampsOf(JigsawCell& cell) const {
    Stamps stamps{.mask = &cell.bitmap, .each = {}, .count = 0};
    for (const JigsawSide* side :
         {&cell.leftConnection, &cell.rightConnection, &cell.topConnection, &cell.bottomConnection}) {
        if (!side->isEdge) {
            const bool anchorsThePlug = side == &cell.leftConnection || side == &cell.topConnection;
            stamps.each.at(stamps.count++) = stampOf(cell, *side->plug, side->plug->direction == anchorsThePlug);
        }
    }
    return stamps;
}

PlugStamper::Stamp PlugStamper::stampOf(const JigsawCell& cell, const JigsawPlug& plug, bool isKnob) const {
    const double scale = PLUG_SIZE * _size.margin / IMAGE_SIDE * (isKnob ? KNOB_SCALE : 1) * (plug.direction ? -1 : 1);
    return {.anchor = {_size.margin + (plug.actualPosition.x - cell.outer.left) * _size.imageWidth,
                       _size.margin + (plug.actualPosition.y - cell.outer.top) * _size.imageHeight},
            .right = core::Point{std::cos(plug.tangent), std::sin(plug.tangent)} * scale,
            .value = isKnob ? Mask::INSIDE : Mask::OUTSIDE};
}

std::vector<core::Point> PlugStamper::columnSamples() const {
    std::vector<core::Point> samples;
    for (double row = 0; row < IMAGE_SIDE;) {
        if ((_plugImage.pixel(static_cast<int>(_column), static_cast<int>(row)) & COLOUR_BITS) == 0) {
            samples.push_back({_column - BASE_CENTRE.x, BASE_CENTRE.y - row});
        }
        row += _plugStep;
    }
    return samples;
}

// Where a knob and a hole of one mask overlap the later stamp wins, so the samples stay outside the sides. The stamps
// and the mask's shape are copied first, since a store of a byte might change whatever else the loop reads.
void PlugStamper::stampNextColumn() {
    const auto samples = columnSamples();
    for (const Stamps& cell : _stampsByCell) {
        const std::array<Stamp, 4> stamps = cell.each;
        const std::span<const Stamp> each = std::span(stamps).first(cell.count);
        const auto width = static_cast<unsigned>(cell.mask->width());
        const auto height = static_cast<unsigned>(cell.mask->height());
        std::uint8_t* const pixels = cell.mask->pixels().data();
        for (const core::Point sample : samples) {
            for (const auto [anchor, right, value] : each) {
                const auto x =
                    static_cast<unsigned>(static_cast<int>(anchor.x + right.x * sample.x - right.y * sample.y));
                const auto y =
                    static_cast<unsigned>(static_cast<int>(anchor.y + right.y * sample.x + right.x * sample.y));
                if (x < width && y < height) {
                    pixels[std::size_t{y} * width + x] = value;
                }
            }
        }
    }
    _column += _plugStep;
}

double PlugStamper::progress() const {
    return _column / IMAGE_SIDE;
}

}  // namespace jigsaw
