#pragma once

#include <memory>

#include "zenth/gpu/Material.h"

namespace zenth {

/// Draws a texture with one opacity in place of its own, for layers that blend with `ALPHA_NON_PREMULTIPLIED`.
class AlphaTexturedMaterial final : public Material {
public:
    AlphaTexturedMaterial(std::shared_ptr<ZenthTexture> drawn, ContextManager& context);

    static std::shared_ptr<AlphaTexturedMaterial> createFromTexture(std::shared_ptr<ZenthTexture> drawn,
                                                                    ContextManager& context);

    void dispose() override;

    std::shared_ptr<ZenthTexture> texture;
    double alpha = 1;

private:
    void activate(platform::GpuContext& gpu) override;
    void prepareFrame(platform::GpuContext& gpu) override;
};

}  // namespace zenth
