/*
 * Builds a quad picture in which one item's colour and alpha drift towards randomly chosen
 * targets. While building, the item with the flicker filter gets a material of its own, and every
 * other textured quad is added plainly. Each update may pick new targets once the current pause
 * has run out, and then eases the material's factors a little closer. A scene without such an item
 * leaves update with nothing to do.
 */
#include "jigsaw/pictures/FlickerJigsawTexture.h"

#include <algorithm>

#include "core/EventLoop.h"
#include "core/RandomSource.h"

namespace jigsaw {
namespace {

constexpr double CHANGE_CHANCE_PER_FRAME = 0.1;
constexpr double GOING_OUT_CHANCE = 0.5;
constexpr double DIMMEST_ALPHA = 0.5;
constexpr double SHORTEST_PAUSE_MS = 500;
constexpr double PAUSE_SPREAD_MS = 2500;
/// Each frame closes this fraction, inverted, of the gap to the target.
constexpr double EASING_DIVISOR = 50;

}  // namespace

void FlickerJigsawTexture::update() {
    if (!_light) {
        return;
    }
    const double nowMs = core::toMilliseconds(_sources.loop.now());
    // The chance is drawn first, so a number is used up at every frame, even during the pause.
    if (_sources.random.next() < CHANGE_CHANCE_PER_FRAME && nowMs > _nextChangeMs) {
        chooseTarget();
        // A draw of 0.2 gives a pause of 500 + 2500 * 0.2 = 1000 ms.
        _nextChangeMs = nowMs + SHORTEST_PAUSE_MS + PAUSE_SPREAD_MS * _sources.random.next();
    }
    for (std::size_t channel = 0; channel < _targetFactors.size(); ++channel) {
        double& factor = _light->multiplier[channel];
        // The step shrinks with the gap: from 0 towards 1 the factor goes to 0.02, then to 0.0396.
        // It counts frames, not time.
        factor -= (factor - _targetFactors[channel]) / EASING_DIVISOR;
    }
}

void FlickerJigsawTexture::build(const SceneDefinition& scene) {
    addLayers(scene.layers, [this](zenth::DisplayList& layer, const SceneItemDefinition& item) {
        if (item.type != TEXTURED_QUAD) {
            return;
        }
        trace("Adding quad", item.texture);
        if (item.getAttribute("filter") == "flicker") {
            addLight(layer, item);
        } else {
            addQuad(layer, item);
        }
    });
    if (_light) {
        addOpacityLayer();
        _flickering = _sources.loop.keepFramesComing();
    }
}

void FlickerJigsawTexture::addLight(zenth::DisplayList& layer, const SceneItemDefinition& item) {
    // A further flicker item replaces this pointer, and the earlier quad then keeps a material
    // that update no longer changes.
    _light = std::make_shared<zenth::MultipliedColourTexturedMaterial>(loadTexture(item.texture), context());
    layer.renderSettings.blending = zenth::RenderSettingsBlending::ALPHA_NON_PREMULTIPLIED;
    addQuad(layer, item, _light);
}

void FlickerJigsawTexture::chooseTarget() {
    core::RandomSource& random = _sources.random;
    double& alpha = _targetFactors.back();
    // With alpha already at 0 this branch is skipped, so a light that is out gets a lit target
    // next. Going out leaves the colour targets as they were.
    if (random.next() < GOING_OUT_CHANCE && alpha > 0) {
        alpha = 0;
        return;
    }
    const double brightness = 1 + random.next();
    // A draw of 0.2 gives alpha 0.7, and one of 0.8 is capped at 1.
    _targetFactors = {brightness, brightness, brightness, std::min(DIMMEST_ALPHA + random.next(), 1.0)};
}

}  // namespace jigsaw
