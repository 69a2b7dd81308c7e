#pragma once

#include <memory>

#include "core/Geometry.h"
#include "zenth/primitives/SimpleQuad.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {

inline core::Rect rectOf(const zenth::SimpleQuad& quad) {
    return {quad.x - quad.width / 2, quad.y - quad.height / 2, quad.width, quad.height};
}

inline void centreAt(zenth::SimpleQuad& quad, core::Point centre) {
    quad.x = centre.x;
    quad.y = centre.y;
}

inline void stretchOver(zenth::SimpleQuad& quad, const core::Rect& rect) {
    centreAt(quad, rect.centre());
    quad.width = rect.width;
    quad.height = rect.height;
}

/// A quad that shows `part` in `rect`; an invisible one for a null part.
inline std::shared_ptr<zenth::SimpleQuad> makeQuad(const zenth::TextureAtlasPart* part, const core::Rect& rect) {
    auto quad = zenth::SimpleQuad::fromTextureAtlasPart(part, false);
    stretchOver(*quad, rect);
    quad->visible = part != nullptr;
    return quad;
}

/// Where a part of the menu atlas has its top-left corner, in canvas pixels.
inline core::Point canvasPositionOf(const zenth::TextureAtlasPart& part) {
    return {part.extendedField("uiX"), part.extendedField("uiY")};
}

}  // namespace jigsaw
