#pragma once

#include <cstdint>
#include <string_view>

#include "core/Bytes.h"

namespace support {

/// The start of a PNG file that claims this size, which is all that is read of a picture before it would be decoded.
inline core::Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    core::Bytes bytes = core::toBytes(std::string_view("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    for (const std::uint32_t side : {width, height}) {
        for (const unsigned shift : {24U, 16U, 8U, 0U}) {
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
        }
    }
    bytes.resize(bytes.size() + 5);
    return bytes;
}

}  // namespace support
