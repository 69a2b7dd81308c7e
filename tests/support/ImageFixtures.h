#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/Bytes.h"

namespace support {

/// The start of a PNG file that claims this size, as far as a decoder reads before the pixels: the signature, the
/// header chunk of an 8-bit RGBA picture, and the start of the first data chunk.
inline core::Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    const auto bigEndian = [](core::Bytes& bytes, std::uint32_t number) {
        for (const unsigned shift : {24U, 16U, 8U, 0U}) {
            bytes.push_back(static_cast<std::uint8_t>(number >> shift));
        }
    };
    const auto crc = [](core::ByteView bytes) {
        std::uint32_t sum = ~0U;
        for (const auto byte : bytes) {
            sum ^= byte;
            for (int bit = 0; bit < 8; ++bit) {
                sum = (sum >> 1U) ^ (0xEDB88320U & (0U - (sum & 1U)));
            }
        }
        return ~sum;
    };
    core::Bytes bytes = core::toBytes(std::string_view("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    bigEndian(bytes, width);
    bigEndian(bytes, height);
    constexpr std::array<std::uint8_t, 5> RGBA_8_BITS = {8, 6, 0, 0, 0};
    bytes.insert(bytes.end(), RGBA_8_BITS.begin(), RGBA_8_BITS.end());
    bigEndian(bytes, crc(std::span(bytes).subspan(12)));
    const auto data = core::toBytes(std::string_view("\0\0\0\0IDAT", 8));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

/// `jpeg` with its frame made `width` x `height`, behind a small frame that only a reader which gives every marker a
/// length can see: a parameterless marker whose next two bytes such a reader takes for a length that leads into the
/// middle of an application segment, where the small frame lies. The decoder skips that segment whole.
inline core::Bytes jpegDisguising(core::Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    const auto frame = core::asText(jpeg).find("\xFF\xC0");
    for (const auto& [at, side] : {std::pair{5, height}, std::pair{7, width}}) {
        jpeg.at(frame + at) = static_cast<std::uint8_t>(side >> 8U);
        jpeg.at(frame + at + 1) = static_cast<std::uint8_t>(side);
    }
    const std::string_view smallFrame("\xFF\xC0\0\x11\x08\0\x10\0\x10\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 19);
    const std::string_view lead("\xFF\xD8\xFF\x01\0\x06\xFF\xE1\0\x15", 10);
    core::Bytes disguised = core::toBytes(lead);
    const auto hidden = core::toBytes(smallFrame);
    disguised.insert(disguised.end(), hidden.begin(), hidden.end());
    disguised.insert(disguised.end(), jpeg.begin() + 2, jpeg.end());
    return disguised;
}

}  // namespace support
