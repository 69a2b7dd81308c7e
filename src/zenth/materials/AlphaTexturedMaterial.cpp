/*
 * Draws a texture at the opacity held in `alpha`. `activate` sets up the base material and binds
 * the texture to slot 0, while `prepareFrame` loads the opacity as a shader constant.
 */
#include "zenth/materials/AlphaTexturedMaterial.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

AlphaTexturedMaterial::AlphaTexturedMaterial(std::shared_ptr<ZenthTexture> drawn, ContextManager& context)
    : Material(context, context.programs().AlphaTexturedProgram()), texture(std::move(drawn)) {}

std::shared_ptr<AlphaTexturedMaterial> AlphaTexturedMaterial::createFromTexture(std::shared_ptr<ZenthTexture> drawn,
                                                                                ContextManager& context) {
    return std::make_shared<AlphaTexturedMaterial>(std::move(drawn), context);
}

void AlphaTexturedMaterial::dispose() {
    disposeTexture(texture);
}

void AlphaTexturedMaterial::activate(platform::GpuContext& gpu) {
    Material::activate(gpu);
    bindTexture(gpu, 0, texture);
}

void AlphaTexturedMaterial::prepareFrame(platform::GpuContext& gpu) {
    loadConstant(gpu, {1, 1, 1, static_cast<float>(alpha)});
}

}  // namespace zenth
