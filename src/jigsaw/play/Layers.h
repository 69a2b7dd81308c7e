#pragma once

#include <memory>

#include "core/Geometry.h"
#include "core/Image.h"
#include "jigsaw/pieces/Assets.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/scenegraph/DisplayList.h"

// What the parts of the play scene have in common. Their layers are in pixels from the screen's centre, y down.

namespace jigsaw {

inline std::shared_ptr<zenth::DisplayList> makeLayer(
    zenth::RenderSettingsBlending blending = zenth::RenderSettingsBlending::ALPHA_NON_PREMULTIPLIED) {
    return std::make_shared<zenth::DisplayList>(zenth::RenderSettings{.blending = blending});
}

/// Drops the entities, but leaves alone the materials that they share.
inline void emptyLayer(zenth::DisplayList& layer) {
    layer = zenth::DisplayList(layer.renderSettings);
}

/// One of the getters of `Assets`.
using BuiltInImage = core::Image (Assets::*)() const;

inline std::shared_ptr<zenth::Material> materialOf(Assets assets, BuiltInImage image, zenth::ContextManager& context) {
    const auto texture = context.textureFromDecoder([assets, image] { return (assets.*image)(); });
    return std::make_shared<zenth::TexturedMaterial>(texture, context);
}

inline core::Size screenSize(const zenth::ContextManager& context) {
    const auto& settings = context.settings();
    return {static_cast<double>(settings.resolutionWidth), static_cast<double>(settings.resolutionHeight)};
}

/// Stretches an entity that holds a quad of one unit over `area`.
inline void cover(zenth::Entity& entity, const core::Rect& area) {
    entity.x = area.centre().x;
    entity.y = area.centre().y;
    entity.scaleX = area.width;
    entity.scaleY = area.height;
}

}  // namespace jigsaw
