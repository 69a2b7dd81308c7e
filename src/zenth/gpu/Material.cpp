/*
 * Supplies the default steps that materials build on, with the calls that change GPU state counted
 * in the shared statistics.
 */
#include "zenth/gpu/Material.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

void Material::activate(platform::GpuContext& /*gpu*/) {
    // Materials that share a program cost no switch here, since the manager skips the one already
    // selected.
    _context.setProgram(_program);
}

void Material::prepareDraw(platform::GpuContext& gpu, const ZenthBuffers& buffers) {
    // Each vertex starts with three position values, followed by two texture coordinates at offset
    // 3.
    gpu.setVertexAttribute(0, buffers.vertexBuffer(), /*offset=*/0, /*count=*/3);
    gpu.setVertexAttribute(1, buffers.vertexBuffer(), /*offset=*/3, /*count=*/2);
}

void Material::bindTexture(platform::GpuContext& gpu, int sampler, const std::shared_ptr<ZenthTexture>& texture) const {
    gpu.setTexture(sampler, texture ? texture->texture() : nullptr);
    ++_context.stats().textureChanges;
}

void Material::loadConstant(platform::GpuContext& gpu, const platform::GpuVector& constant) const {
    gpu.setFragmentConstant(constant);
    ++_context.stats().constantChanges;
}

void Material::disposeTexture(std::shared_ptr<ZenthTexture>& texture) {
    if (texture) {
        texture->dispose();
        texture.reset();
    }
}

}  // namespace zenth
