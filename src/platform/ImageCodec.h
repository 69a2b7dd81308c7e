#pragma once

#include <optional>

#include "core/Bytes.h"
#include "core/Image.h"

namespace platform {

class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    /// Nothing for bytes that are no PNG or JPEG, are damaged, or declare an unreasonable size.
    [[nodiscard]] virtual std::optional<core::Image> decode(core::ByteView bytes) const = 0;
    [[nodiscard]] virtual core::Bytes encodePng(const core::Image& image) const = 0;
    /// `quality` runs from 1 to 100.
    [[nodiscard]] virtual core::Bytes encodeJpeg(const core::Image& image, int quality) const = 0;
};

}  // namespace platform
