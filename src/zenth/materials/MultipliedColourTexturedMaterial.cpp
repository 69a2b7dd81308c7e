/*
 * Draws a texture whose colour channels are scaled by `multiplier`. `activate` sets up the base
 * material and binds the texture to slot 0, and `prepareFrame` loads the four factors as a shader
 * constant.
 */
#include "zenth/materials/MultipliedColourTexturedMaterial.h"

#include <algorithm>

#include "zenth/gpu/ContextManager.h"

namespace zenth {

MultipliedColourTexturedMaterial::MultipliedColourTexturedMaterial(std::shared_ptr<ZenthTexture> drawn,
                                                                   ContextManager& context)
    : Material(context, context.programs().MultipliedColourTexturedProgram()), texture(std::move(drawn)) {}

std::shared_ptr<MultipliedColourTexturedMaterial> MultipliedColourTexturedMaterial::createFromTexture(
    std::shared_ptr<ZenthTexture> drawn, ContextManager& context) {
    return std::make_shared<MultipliedColourTexturedMaterial>(std::move(drawn), context);
}

void MultipliedColourTexturedMaterial::dispose() {
    disposeTexture(texture);
}

void MultipliedColourTexturedMaterial::activate(platform::GpuContext& gpu) {
    Material::activate(gpu);
    bindTexture(gpu, 0, texture);
}

void MultipliedColourTexturedMaterial::prepareFrame(platform::GpuContext& gpu) {
    platform::GpuVector constant{};
    // The copy converts each double to the vector's own element type and keeps the order red,
    // green, blue, alpha. A `multiplier` of {1, 0.5, 0.5, 1} halves green and blue.
    std::copy(multiplier.begin(), multiplier.end(), constant.begin());
    loadConstant(gpu, constant);
}

}  // namespace zenth
