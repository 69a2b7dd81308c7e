/*
 * Draws a texture unchanged and shares one material among callers that ask for the same texture.
 * Each material enrols in the context's registry when it is made, and `createFromTexture` searches
 * there before making a new one.
 */
#include "zenth/materials/TexturedMaterial.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

TexturedMaterial::TexturedMaterial(std::shared_ptr<ZenthTexture> drawn, ContextManager& context)
    : Material(context, context.programs().TexturedProgram()),
      texture(std::move(drawn)),
      _registryPlace(context.texturedMaterials().enrol(*this)) {}

std::shared_ptr<TexturedMaterial> TexturedMaterial::createFromTexture(std::shared_ptr<ZenthTexture> drawn,
                                                                      ContextManager& context) {
    if (drawn && drawn->hasPicture()) {
        for (TexturedMaterial* material : context.texturedMaterials().members()) {
            // Compares the texture objects, not their pictures. The material found must be owned
            // by a `shared_ptr`, or `shared_from_this` throws.
            if (material->texture == drawn) {
                return material->shared_from_this();
            }
        }
    }
    return std::make_shared<TexturedMaterial>(std::move(drawn), context);
}

void TexturedMaterial::dispose() {
    disposeTexture(texture);
    // Without this, `createFromTexture` could still come upon the disposed material in the
    // registry.
    _registryPlace.cancel();
}

void TexturedMaterial::activate(platform::GpuContext& gpu) {
    Material::activate(gpu);
    bindTexture(gpu, 0, texture);
}

}  // namespace zenth
