#pragma once

#include "platform/ImageCodec.h"

namespace platform {
class PictureBudget;
}  // namespace platform

namespace desktop {

/// Reads headers and decodes with libpng and libjpeg, within the budget for pictures, and encodes with SDL_image.
class SdlImageCodec final : public platform::ImageCodec {
public:
    explicit SdlImageCodec(platform::PictureBudget& budget) : _budget(budget) {}

    [[nodiscard]] std::optional<platform::ImageHeader> readHeader(core::ByteView bytes) const override;
    [[nodiscard]] std::optional<core::Image> decode(core::ByteView bytes,
                                                    const platform::ImageRequest& request) const override;
    [[nodiscard]] core::Bytes encodePng(const core::Image& image) const override;
    [[nodiscard]] core::Bytes encodeJpeg(const core::Image& image, int quality) const override;

private:
    platform::PictureBudget& _budget;
};

}  // namespace desktop
