#pragma once

#include <cstdint>

#include "core/Bytes.h"

namespace support {

/// A progressive JPEG of one colour, without chroma subsampling, which a decoder can only read whole: its coefficients,
/// some 6 bytes a pixel, are all held until the last scan.
core::Bytes progressiveJpeg(int width, int height, std::uint32_t rgb);

}  // namespace support
