#pragma once

#include <memory>

#include "core/Handle.h"
#include "zenth/gpu/Material.h"

namespace zenth {

/// Draws one texture as it is.
class TexturedMaterial final : public Material, public std::enable_shared_from_this<TexturedMaterial> {
public:
    TexturedMaterial(std::shared_ptr<ZenthTexture> drawn, ContextManager& context);

    /// The oldest living material of that texture, if the texture still has its picture; otherwise a new one.
    static std::shared_ptr<TexturedMaterial> createFromTexture(std::shared_ptr<ZenthTexture> drawn,
                                                               ContextManager& context);

    void dispose() override;

    std::shared_ptr<ZenthTexture> texture;

private:
    void activate(platform::GpuContext& gpu) override;

    core::Handle _registryPlace;
};

}  // namespace zenth
