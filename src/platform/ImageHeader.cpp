/*
 * Reads the kind and size of a picture from its header without decoding any pixels. PNG is tried
 * first, then JPEG, and bytes that fit neither give nothing.
 */
#include "platform/ImageHeader.h"

#include <cstdint>
#include <string_view>

#include "core/Text.h"

namespace platform {
namespace {

std::size_t bigEndian(core::ByteView bytes, std::size_t offset, std::size_t length) {
    std::size_t number = 0;
    for (const auto byte : bytes.subspan(offset, length)) {
        // The bytes 01 02 make 1 * 256 + 2 = 258.
        number = number << 8U | byte;
    }
    return number;
}

std::optional<ImageHeader> pngHeader(core::ByteView bytes) {
    constexpr std::string_view START("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    // Width and height take four bytes each after the 16 of the start, so 24 are needed.
    if (!core::asText(bytes).starts_with(START) || bytes.size() < START.size() + 8) {
        return std::nullopt;
    }
    return ImageHeader{ImageHeader::Kind::Png, bigEndian(bytes, START.size(), 4),
                       bigEndian(bytes, START.size() + 4, 4)};
}

bool startsFrame(std::uint8_t marker) {
    // In JPEG the three exceptions lie within the range but begin no frame.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> jpegHeader(core::ByteView bytes) {
    constexpr std::uint8_t MARKER_PREFIX = 0xFF;
    constexpr std::size_t FRAME_HEADER_BYTES = 9;
    if (!core::asText(bytes).starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    // Nine bytes reach through the width at offsets 7 and 8, so the numbers read in the loop lie
    // inside the data.
    for (std::size_t at = 2; at + FRAME_HEADER_BYTES <= bytes.size() && bytes[at] == MARKER_PREFIX;) {
        if (startsFrame(bytes[at + 1]) && core::contains(core::asText(bytes.subspan(at)), "\xFF\xD9")) {
            return ImageHeader{ImageHeader::Kind::Jpeg, bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        // A repeated FF is padding and is passed singly. A segment's length counts its own two
        // bytes but not the marker's, so a length of 16 advances by 18.
        at += bytes[at + 1] == MARKER_PREFIX ? 1 : 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(core::ByteView bytes) {
    auto header = pngHeader(bytes);
    return header ? header : jpegHeader(bytes);
}

}  // namespace platform
