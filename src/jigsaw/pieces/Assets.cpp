/*
 * Decodes images built into the module, and throws `MissingAsset` with the name when one cannot be
 * decoded, so callers never get an empty result.
 */
#include "jigsaw/pieces/Assets.h"

#include "builtin/jigsaw.h"
#include "jigsaw/state/AssetLibrary.h"
#include "platform/ImageCodec.h"

namespace jigsaw {

std::string_view Assets::textPartMap() {
    return core::asText(builtInFile("textParts.map"));
}

core::Image Assets::decode(std::string_view name) const {
    auto image = _images.decode(builtInFile(name), {name});
    if (!image) {
        throw MissingAsset(name);
    }
    return std::move(*image);
}

}  // namespace jigsaw
