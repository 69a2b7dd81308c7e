/*
 * Provides the render target, the layers and the texture loading that the kinds of live picture
 * build on. Initialising creates the target, lets the subclass fill the layers through its build
 * method, and runs one update. Every layer draws into that one target in the order of adding, and
 * the pieces show the target as their texture. Items are placed in fractions of the picture, so a
 * scene does not depend on the target's size in pixels.
 */
#include "jigsaw/pictures/LivePicture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/primitives/Quad.h"

namespace jigsaw {
namespace {

constexpr int LONG_SIDE = 1024;
constexpr int SHORT_SIDE = 512;
constexpr core::Pixel OPAQUE_BLACK = 0xFF000000;

}  // namespace

void LivePicture::init(zenth::ContextManager& context, const SceneDefinition& scene, double /*jigsawWidth*/,
                       double /*jigsawHeight*/) {
    // Must be set before build, since context() dereferences this pointer.
    _context = &context;
    _target = _sources.vars.isLandscape() ? context.createRenderTarget(LONG_SIDE, SHORT_SIDE)
                                          : context.createRenderTarget(SHORT_SIDE, LONG_SIDE);
    build(scene);
    // Black pieces can still be played with; see-through ones cannot.
    if (_layers.empty()) {
        // Being the first layer, it clears the target although it holds no quads.
        addLayer(zenth::RenderSettingsBlending::NO_BLEND);
    }
    // Gives animated pictures their first state before anything is drawn.
    update();
}

void LivePicture::dispose() {
    for (const auto& layer : _layers) {
        layer->disposeAll();
    }
    _layers.clear();
    if (_target) {
        _target->dispose();
    }
}

zenth::DisplayList& LivePicture::addLayer(zenth::RenderSettingsBlending blending) {
    // The first layer alone clears the target; a later one doing so would wipe what lies beneath
    // it.
    const zenth::RenderSettings settings{.blending = blending,
                                         .renderToTexture = true,
                                         .renderTarget = _target,
                                         .clearRT = _layers.empty(),
                                         .skipMatrices = true};
    // The reference stays good when more layers are added, as the list holds pointers to the
    // layers.
    return *_layers.emplace_back(std::make_shared<zenth::DisplayList>(settings));
}

void LivePicture::addLayers(std::span<const SceneLayerDefinition> definitions, const ItemBuilder& buildItem) {
    for (const auto& definition : definitions) {
        zenth::DisplayList& layer = addLayer(definition.blendMode);
        for (const auto& item : definition.items) {
            buildItem(layer, item);
        }
    }
}

std::shared_ptr<zenth::Geometry> LivePicture::addCover(zenth::DisplayList& layer,
                                                       std::shared_ptr<zenth::Material> material) {
    return layer.add(std::make_shared<zenth::Quad>(context(), 1, 1, std::move(material)))->geometry;
}

void LivePicture::addQuad(zenth::DisplayList& layer, const SceneItemDefinition& item,
                          std::shared_ptr<zenth::Material> material) {
    // One sum tests all four numbers, since a NaN or an infinity in any of them carries through. A
    // malformed attribute arrives here as NaN, and its item is left out.
    if (!std::isfinite(item.x + item.y + item.width + item.height)) {
        return;
    }
    const auto entity = layer.add(std::make_shared<zenth::Quad>(
        context(), item.width, item.height, material ? std::move(material) : loadMaterial(item.texture)));
    // Items give their near corner from 0 to 1, while a quad is placed by its centre from -0.5 to
    // 0.5. With x 0.25 and width 0.5 the centre is -0.5 + 0.25 + 0.25 = 0.
    entity->x = -0.5 + item.x + item.width / 2;
    entity->y = -0.5 + item.y + item.height / 2;
}

void LivePicture::addOpacityLayer() {
    // Opaque black adds nothing to the colours but a full 1 to the alpha, so it has to come after
    // the other layers.
    addCover(addLayer(zenth::RenderSettingsBlending::ADDITIVE),
             std::make_shared<zenth::TexturedMaterial>(blackTexture(), context()));
}

std::shared_ptr<zenth::ZenthTexture> LivePicture::blackTexture() const {
    return context().textureFromBitmap(core::Image(1, 1, OPAQUE_BLACK));
}

// The pack keeps the picture's file, so the texture keeps no pixels: after a lost context it is decoded again.
std::shared_ptr<zenth::ZenthTexture> LivePicture::loadTexture(std::string_view imageName) const {
    auto image = _sources.assets.getImage(imageName);
    if (!image) {
        return nullptr;
    }
    // Shared, so that copies of the decoder below see the same image and it is handed out once.
    auto decoded = std::make_shared<std::optional<core::Image>>(std::move(image));
    return context().textureFromDecoder([decoded, &assets = _sources.assets, name = std::string(imageName)] {
        if (*decoded) {
            // The first call moves out the image decoded above and empties the holder, which frees
            // its pixels; later calls take the path below.
            return *std::exchange(*decoded, std::nullopt);
        }
        return assets.getImage(name).value_or(core::Image(1, 1, OPAQUE_BLACK));
    });
}

std::shared_ptr<zenth::Material> LivePicture::loadMaterial(std::string_view imageName) const {
    return std::make_shared<zenth::TexturedMaterial>(loadTexture(imageName), context());
}

void LivePicture::trace(std::string_view message, std::string_view detail) const {
    context().log().trace(fmt::format("{} {}", message, detail));
}

}  // namespace jigsaw
