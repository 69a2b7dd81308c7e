/*
 * Makes a quad that shows one part of a texture atlas, at the part's pixel size if that is asked
 * for.
 */
#include "zenth/primitives/SimpleQuad.h"

#include "zenth/primitives/TextureAtlas.h"

namespace zenth {

std::shared_ptr<SimpleQuad> SimpleQuad::fromTextureAtlasPart(const TextureAtlasPart* part, bool inheritNativeSize) {
    const TextureAtlasPart empty;
    // A default part stands in for null; its edges and sizes are not numbers.
    const TextureAtlasPart& shown = part ? *part : empty;
    auto quad = std::make_shared<SimpleQuad>();
    if (inheritNativeSize) {
        quad->width = shown.nativeWidth;
        quad->height = shown.nativeHeight;
    }
    quad->setUvs({shown.uvL, shown.uvT, shown.uvR, shown.uvB});
    return quad;
}

}  // namespace zenth
