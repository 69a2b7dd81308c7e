/*
 * Draws into, measures and compresses a raster. Drawing and measuring go through `row`, which ends
 * in `refuseRows` once the mask is packed; `isInside` reads both forms, and `unpacked` relies on
 * it to restore the bytes.
 */
#include "jigsaw/cutting/Mask.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace jigsaw {
namespace {

/// Eight bytes of 0 or 1 as the bits of one, the first byte the lowest bit: each byte's bit lands on a bit of its own
/// in the top byte of the product, and no two products share a bit, so nothing carries.
std::uint8_t gatherBits(const std::uint8_t* bytes) {
    constexpr std::uint64_t LOW_BITS = 0x0101010101010101;
    // Byte k's bit stands at 8k and meets the factor's bit 56 - 7k, which lands it on 56 + k: byte
    // 1 goes from 8 by 49 to 57, bit 1 of the result.
    constexpr std::uint64_t GATHER = 0x0102040810204080;
    constexpr unsigned TOP_BYTE = 56;
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return static_cast<std::uint8_t>(((word & LOW_BITS) * GATHER) >> TOP_BYTE);
}

}  // namespace

void Mask::refuseRows() {
    throw std::logic_error("A packed mask has no rows");
}

void Mask::pack() {
    if (_packed) {
        return;
    }
    std::vector<std::uint8_t> bits(packedRowBytes() * _height);
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* line = row(y).data();
        std::uint8_t* packed = &bits[packedRowBytes() * y];
        int x = 0;
        for (; x + BYTE_BITS <= _width; x += BYTE_BITS) {
            packed[x / BYTE_BITS] = gatherBits(line + x);
        }
        // The rest of a row that is no multiple of eight: at width 10, pixels 8 and 9 become bits
        // 0 and 1 of the second byte. Its unused bits stay 0, so equal shapes still compare equal
        // when both are packed.
        for (; x < _width; ++x) {
            packed[x / BYTE_BITS] |= static_cast<std::uint8_t>((line[x] & 1U) << (x % BYTE_BITS));
        }
    }
    _pixels = std::move(bits);
    // Set only now, since `row` throws as soon as the flag is up.
    _packed = true;
}

Mask Mask::unpacked() const {
    if (!_packed) {
        return *this;
    }
    Mask mask(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            mask._pixels[mask.indexOf(x, y)] = isInside(x, y) ? INSIDE : OUTSIDE;
        }
    }
    return mask;
}

core::Rect Mask::bounds() const {
    core::Rect box;
    for (int y = 0; y < _height; ++y) {
        const auto line = row(y);
        const auto* first = static_cast<const std::uint8_t*>(std::memchr(line.data(), INSIDE, line.size()));
        const auto* last = static_cast<const std::uint8_t*>(::memrchr(line.data(), INSIDE, line.size()));
        // Pixels 3 to 6 give 3 and 7, a width of 4. A row without any gives a negative width.
        const double left = first ? first - line.data() : _width;
        const double right = last ? last + 1 - line.data() : 0;
        box = box.united({left, static_cast<double>(y), right - left, 1});
    }
    return box;
}

void Mask::fillRect(int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, _width);
    // The right end is never less than the left, so the span's length cannot be negative. In a
    // raster 10 wide, x = -2 with width 5 fills 0 to 2, and x = 12 fills nothing.
    const int right = std::clamp(x + width, left, _width);
    for (int line = std::max(y, 0); line < std::min(y + height, _height); ++line) {
        std::ranges::fill(row(line).subspan(left, right - left), INSIDE);
    }
}

void Mask::paste(const Mask& source, int x, int y) {
    const int width = std::min(source.width(), _width - x);
    const int height = std::min(source.height(), _height - y);
    // A source wholly to the right leaves no positive width to copy. Outside pixels are copied
    // too, so they erase what was there.
    for (int line = 0; width > 0 && line < height; ++line) {
        std::memcpy(&row(y + line)[x], source.row(line).data(), width);
    }
}

}  // namespace jigsaw
