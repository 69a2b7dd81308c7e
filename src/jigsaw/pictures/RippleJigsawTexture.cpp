/*
 * Covers the whole picture with one quad whose material combines a background with a ripple map.
 * The speed is taken from the scene when it is built, and the class itself does nothing per frame.
 */
#include "jigsaw/pictures/RippleJigsawTexture.h"

#include <cmath>

#include "core/Numbers.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/RippleTexturedMaterial.h"

namespace jigsaw {
namespace {

constexpr double DEFAULT_SPEED = 1;

// Reads the first layer only. The key is in lower case because layer attributes are stored that
// way. A missing, malformed or infinite value gives 1.
double speedOf(const SceneDefinition& scene) {
    if (scene.layers.empty()) {
        return DEFAULT_SPEED;
    }
    const auto& vars = scene.layers.front().vars;
    const auto found = vars.find("ripplespeed");
    const auto speed = found == vars.end() ? std::nullopt : core::parseNumber(found->second);
    return speed && std::isfinite(*speed) ? *speed : DEFAULT_SPEED;
}

}  // namespace

void RippleJigsawTexture::build(const SceneDefinition& scene) {
    auto background = loadTexture(scene.name + "-background.png");
    auto ripples = loadTexture(scene.name + "-ripples.png");
    if (!ripples) {
        ripples = blackTexture();  // Calm water.
    }
    auto water = std::make_shared<zenth::RippleTexturedMaterial>(std::move(background), std::move(ripples), context());
    water->rippleSpeed = speedOf(scene);
    addCover(addLayer(zenth::RenderSettingsBlending::NO_BLEND), std::move(water));
}

}  // namespace jigsaw
