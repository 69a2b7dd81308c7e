#pragma once

#include <optional>
#include <string_view>

#include "core/Bytes.h"
#include "core/Geometry.h"
#include "core/Image.h"
#include "platform/ImageHeader.h"

namespace platform {

/// Who asks for a picture, and how large it is drawn.
struct ImageRequest {
    /// Named in the line that refuses the picture: its file, or what it is for.
    std::string_view what;
    /// For a picture drawn far smaller than it may be: one larger on either side is decoded reduced to fit in here.
    std::optional<core::Size> largest;
};

/// The one reader and writer of picture files: PNG and JPEG.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    /// The size as the decoder itself reads it, so that what `decode` would make can be judged without making it.
    /// Nothing for bytes that the decoder does not take, or whose header it finds damaged; a JPEG also needs its end
    /// marker, since a decoder would make up the rest of a file that was cut short.
    [[nodiscard]] virtual std::optional<ImageHeader> readHeader(core::ByteView bytes) const = 0;
    /// Nothing for bytes that `readHeader` refuses, that declare an unreasonable size, or that are damaged, and
    /// nothing, after a line that names what asked, for a picture that would pass the budget for pictures: the size is
    /// judged before anything is decoded, and the decoder's own working memory counts too. The image holds its share of
    /// the budget until its last copy goes.
    [[nodiscard]] virtual std::optional<core::Image> decode(core::ByteView bytes,
                                                            const ImageRequest& request) const = 0;
    [[nodiscard]] virtual core::Bytes encodePng(const core::Image& image) const = 0;
    /// `quality` runs from 1 to 100.
    [[nodiscard]] virtual core::Bytes encodeJpeg(const core::Image& image, int quality) const = 0;
};

}  // namespace platform
