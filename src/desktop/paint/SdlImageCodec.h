#pragma once

#include "platform/ImageCodec.h"

namespace desktop {

/// Reads headers with libpng and libjpeg, and decodes with SDL_image, which uses those two.
class SdlImageCodec final : public platform::ImageCodec {
public:
    [[nodiscard]] std::optional<platform::ImageHeader> readHeader(core::ByteView bytes) const override;
    [[nodiscard]] std::optional<core::Image> decode(core::ByteView bytes) const override;
    [[nodiscard]] core::Bytes encodePng(const core::Image& image) const override;
    [[nodiscard]] core::Bytes encodeJpeg(const core::Image& image, int quality) const override;
};

}  // namespace desktop
