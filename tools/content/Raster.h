#pragma once

#include <filesystem>
#include <string_view>

#include "core/Bytes.h"
#include "core/Image.h"

namespace content {

/// The part of a picture to keep: the largest area of the given shape, placed from 0 (left, top) to 1.
struct Crop {
    double aspect = 1;
    double x = 0.5;
    double y = 0.5;
};

/// Everything here throws `std::runtime_error` when it fails.
core::Image renderSvg(std::string_view svg, int width, int height);
/// A JPEG or PNG file. A JPEG may be reduced on the way, to no fewer than `neededSide` pixels on either side.
core::Image loadImage(const std::filesystem::path& path, int neededSide);
core::Image resample(const core::Image& source, const Crop& crop, int width, int height);

/// As a JPEG when `fileName` ends in ".jpg", else as a PNG.
core::Bytes encodeImage(const core::Image& image, std::string_view fileName);

}  // namespace content
