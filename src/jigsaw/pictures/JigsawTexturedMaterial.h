#pragma once

#include <memory>

#include "zenth/gpu/Material.h"

namespace jigsaw {

/// Draws pieces: the picture at a vertex's second texture coordinates, multiplied by the piece page at its first.
/// The mesh needs `zenth::MASKED_VERTEX_STRIDE`.
class JigsawTexturedMaterial final : public zenth::Material {
public:
    JigsawTexturedMaterial(std::shared_ptr<zenth::ZenthTexture> picture, std::shared_ptr<zenth::ZenthTexture> page,
                           zenth::ContextManager& context);

    static std::shared_ptr<JigsawTexturedMaterial> createFromTexture(std::shared_ptr<zenth::ZenthTexture> picture,
                                                                     std::shared_ptr<zenth::ZenthTexture> page,
                                                                     zenth::ContextManager& context);

    /// Disposes the picture too, which every page's material shares.
    void dispose() override;

    /// The picture and the page.
    std::shared_ptr<zenth::ZenthTexture> textureA;
    std::shared_ptr<zenth::ZenthTexture> textureB;

private:
    void activate(platform::GpuContext& gpu) override;
    void prepareDraw(platform::GpuContext& gpu, const zenth::ZenthBuffers& buffers) override;
    void afterDraw(platform::GpuContext& gpu) override;
};

}  // namespace jigsaw
