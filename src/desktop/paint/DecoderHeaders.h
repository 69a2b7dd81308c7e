#pragma once

#include <optional>

#include "core/Bytes.h"
#include "platform/ImageHeader.h"

namespace desktop {

// The headers of picture files as read by libpng and libjpeg themselves, the libraries that SDL_image decodes with,
// so that no file can tell the judge one size and the decoder another. They stop where the pixels begin: no pixel
// memory is allocated.

/// Nothing for bytes that libpng does not take, or that fail before its first image data.
std::optional<platform::ImageHeader> readPngHeader(core::ByteView bytes);
/// Nothing for bytes that libjpeg does not take, that fail before the first scan, or that lack an end marker after it.
std::optional<platform::ImageHeader> readJpegHeader(core::ByteView bytes);

}  // namespace desktop
