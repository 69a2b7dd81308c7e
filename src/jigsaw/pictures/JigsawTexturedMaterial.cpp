/*
 * Binds two textures and a second set of texture coordinates around each draw of a mesh.
 * Activation puts the picture in unit 0 and the page in unit 1, where the program reads them.
 * Preparing a draw then adds the extra vertex attribute to what the base material sets up, and the
 * step after the draw takes both additions away again.
 */
#include "jigsaw/pictures/JigsawTexturedMaterial.h"

#include "zenth/gpu/ContextManager.h"

namespace jigsaw {
namespace {

constexpr int PICTURE_UV_ATTRIBUTE = 2;

}  // namespace

JigsawTexturedMaterial::JigsawTexturedMaterial(std::shared_ptr<zenth::ZenthTexture> picture,
                                               std::shared_ptr<zenth::ZenthTexture> page,
                                               zenth::ContextManager& context)
    : Material(context, context.programs().JigsawTexturedProgram()),
      textureA(std::move(picture)),
      textureB(std::move(page)) {}

std::shared_ptr<JigsawTexturedMaterial> JigsawTexturedMaterial::createFromTexture(
    std::shared_ptr<zenth::ZenthTexture> picture, std::shared_ptr<zenth::ZenthTexture> page,
    zenth::ContextManager& context) {
    return std::make_shared<JigsawTexturedMaterial>(std::move(picture), std::move(page), context);
}

void JigsawTexturedMaterial::dispose() {
    disposeTexture(textureA);
    disposeTexture(textureB);
}

void JigsawTexturedMaterial::activate(platform::GpuContext& gpu) {
    Material::activate(gpu);
    bindTexture(gpu, 0, textureA);
    bindTexture(gpu, 1, textureB);
}

void JigsawTexturedMaterial::prepareDraw(platform::GpuContext& gpu, const zenth::ZenthBuffers& buffers) {
    Material::prepareDraw(gpu, buffers);
    // The second coordinate pair lies directly behind the ordinary vertex data, hence the offset
    // of one plain stride.
    gpu.setVertexAttribute(PICTURE_UV_ATTRIBUTE, buffers.vertexBuffer(), /*offset=*/zenth::VERTEX_STRIDE, /*count=*/2);
}

void JigsawTexturedMaterial::afterDraw(platform::GpuContext& gpu) {
    // Other materials share this GPU state, so the extra attribute and unit 1 must not stay bound
    // to this mesh's data.
    gpu.setVertexAttribute(PICTURE_UV_ATTRIBUTE, nullptr, 0, 0);
    gpu.setTexture(1, nullptr);
}

}  // namespace jigsaw
