/*
 * Declares a material that tints a texture by four factors, one for each channel; with all of them
 * at 1 the texture keeps its colours.
 */
#pragma once

#include <array>
#include <memory>

#include "zenth/gpu/Material.h"

namespace zenth {

class MultipliedColourTexturedMaterial final : public Material {
public:
    MultipliedColourTexturedMaterial(std::shared_ptr<ZenthTexture> drawn, ContextManager& context);

    static std::shared_ptr<MultipliedColourTexturedMaterial> createFromTexture(std::shared_ptr<ZenthTexture> drawn,
                                                                               ContextManager& context);

    void dispose() override;

    std::shared_ptr<ZenthTexture> texture;
    /// The factors of red, green, blue and alpha.
    std::array<double, 4> multiplier{1, 1, 1, 1};

private:
    void activate(platform::GpuContext& gpu) override;
    // Loads `multiplier` as it stands at the call, so a later change waits for the next one.
    void prepareFrame(platform::GpuContext& gpu) override;
};

}  // namespace zenth
