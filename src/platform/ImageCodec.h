#pragma once

#include <optional>

#include "core/Bytes.h"
#include "core/Image.h"
#include "platform/ImageHeader.h"

namespace platform {

/// The one reader and writer of picture files: PNG and JPEG.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    /// The size as the decoder itself reads it, so that what `decode` would make can be judged without making it.
    /// Nothing for bytes that the decoder does not take, or whose header it finds damaged; a JPEG also needs its end
    /// marker, since a decoder would make up the rest of a file that was cut short.
    [[nodiscard]] virtual std::optional<ImageHeader> readHeader(core::ByteView bytes) const = 0;
    /// Nothing for bytes that `readHeader` refuses, that declare an unreasonable size, or that are damaged. The size is
    /// judged before anything is decoded.
    [[nodiscard]] virtual std::optional<core::Image> decode(core::ByteView bytes) const = 0;
    [[nodiscard]] virtual core::Bytes encodePng(const core::Image& image) const = 0;
    /// `quality` runs from 1 to 100.
    [[nodiscard]] virtual core::Bytes encodeJpeg(const core::Image& image, int quality) const = 0;
};

}  // namespace platform
