/*
 * Turns one frame's scenes into GPU commands, taking scenes and their layers in list order, so
 * that later ones land on top of earlier ones. Each layer first sets its blending and its target,
 * then gets one matrix that is multiplied by the transform of each entity it draws. Blending and
 * target are GPU state that stays from layer to layer, so a layer must set both before its first
 * draw call.
 */
#include "zenth/scenegraph/SceneRenderer.h"

#include <array>
#include <stdexcept>

#include "zenth/gpu/ContextManager.h"

namespace zenth {
namespace {

using enum platform::BlendFactor;
using enum RenderSettingsBlending;

struct BlendMode {
    RenderSettingsBlending blending;
    platform::BlendFactor source;
    platform::BlendFactor destination;
};

// Under additive blending the result is source times the first factor plus destination times the
// second: SCREEN of 0.5 over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75. CUSTOM has no row, as
// setBlending throws for it first.
constexpr std::array BLEND_MODES{
    BlendMode{NO_BLEND, One, Zero},
    BlendMode{ALPHA, One, OneMinusSourceAlpha},
    BlendMode{ADDITIVE, One, One},
    BlendMode{MULTIPLY, DestinationColour, Zero},
    BlendMode{SCREEN, One, OneMinusSourceColour},
    BlendMode{ALPHA_NON_PREMULTIPLIED, SourceAlpha, OneMinusSourceAlpha},
};

bool canDraw(const Geometry* geometry) {
    return geometry && geometry->drawable && geometry->material && !geometry->buffers.invalid();
}

}  // namespace

// The matrix and the camera are kept by reference, so both must outlive the renderer.
SceneRenderer::SceneRenderer(ContextManager& context, const Matrix& screenSpace, const SceneCamera& camera)
    : _context(context), _gpu(*context.context()), _screenSpace(screenSpace), _camera(camera) {}

void SceneRenderer::draw(const Scenes& scenes) {
    // A frame that ended in an exception may have left a texture as the target.
    _gpu.setRenderTarget(nullptr);
    clear(scenes);
    for (const auto& scene : scenes) {
        for (const auto& layer : scene->layers()) {
            drawLayer(*layer);
        }
    }
    setTarget(nullptr);
}

void SceneRenderer::clear(const Scenes& scenes) {
    if (scenes.empty()) {
        return _gpu.clear(0, 0, 0, 1);
    }
    const ZenthScene& first = *scenes.front();
    _gpu.clear(static_cast<float>(first.backgroundColourRed), static_cast<float>(first.backgroundColourGreen),
               static_cast<float>(first.backgroundColourBlue), 1);
}

void SceneRenderer::drawLayer(const DisplayList& layer) {
    setBlending(layer.renderSettings.blending);
    if (!chooseTarget(layer.renderSettings)) {
        return;
    }
    const Matrix matrix = layerMatrix(layer.renderSettings);
    for (const auto& entity : layer.entities()) {
        if (const Geometry* geometry = entity->geometry.get(); canDraw(geometry)) {
            _context.setMaterial(geometry->material);
            _context.draw(geometry->buffers, matrix * entity->transform());
        }
    }
    _context.deactivateMaterial();
}

void SceneRenderer::setBlending(RenderSettingsBlending blending) {
    if (blending == CUSTOM) {
        throw std::logic_error("RenderSettingsBlending.CUSTOM Not yet implemented");
    }
    for (const auto& mode : BLEND_MODES) {
        if (mode.blending == blending) {
            _gpu.setBlendFactors(mode.source, mode.destination);
        }
    }
}

bool SceneRenderer::chooseTarget(const RenderSettings& settings) {
    if (!settings.renderToTexture) {
        setTarget(nullptr);
        return true;
    }
    if (!settings.renderTarget || !settings.renderTarget->texture()) {
        return false;
    }
    setTarget(settings.renderTarget->texture());
    if (settings.clearRT) {
        _gpu.clear(0, 0, 0, 1);
    }
    return true;
}

// Skips the GPU call when the target is unchanged. That is why draw begins with a direct call: a
// new renderer's _target is null already, and a null passed here would do nothing.
void SceneRenderer::setTarget(const platform::GpuTexture* target) {
    if (target != _target) {
        _target = target;
        _gpu.setRenderTarget(target);
    }
}

// The rightmost factor acts first: entity, camera, screen space, then customMatrix. With
// skipMatrices set, neither camera nor ignoreCamera has an effect.
Matrix SceneRenderer::layerMatrix(const RenderSettings& settings) const {
    Matrix matrix;
    if (!settings.skipMatrices) {
        const SceneCamera& camera = settings.camera ? *settings.camera : _camera;
        matrix = settings.ignoreCamera ? _screenSpace : _screenSpace * camera.transform;
    }
    return settings.customMatrix ? *settings.customMatrix * matrix : matrix;
}

}  // namespace zenth
