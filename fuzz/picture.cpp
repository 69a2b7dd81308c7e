#include <utility>

#include "core/Log.h"
#include "desktop/paint/SdlImageCodec.h"
#include "fuzz/frame/Target.h"
#include "platform/PictureBudget.h"

namespace fuzz {

/// The input is a picture file: the size that the header gives is the size that is decoded, and nothing past the
/// bound is.
void picture(core::ByteView input) {
    const core::Log log;
    platform::PictureBudget budget(log);
    const desktop::SdlImageCodec codec(budget);
    const auto header = codec.readHeader(input);
    const auto image = codec.decode(input, {"the input"});
    require(!image || header, "Only a picture whose header is read is decoded");
    if (image) {
        require(std::cmp_equal(image->width(), header->width) && std::cmp_equal(image->height(), header->height),
                "A picture decodes at the size that its header gives");
    }
}

}  // namespace fuzz
