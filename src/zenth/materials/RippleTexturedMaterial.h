#pragma once

#include <memory>

#include "core/Clock.h"
#include "zenth/gpu/Material.h"

namespace zenth {

/// Shifts a picture's rows sideways by a wave that moves with the clock. Texel by texel, the ripple map's red scales
/// the wave's frequency, its green the speed and its blue the amplitude.
class RippleTexturedMaterial final : public Material {
public:
    static constexpr double DEFAULT_RIPPLE_SIZE = 0.02;
    static constexpr double DEFAULT_Y_WAVES = 1024;

    RippleTexturedMaterial(std::shared_ptr<ZenthTexture> diffuse, std::shared_ptr<ZenthTexture> rippleMap,
                           ContextManager& context);

    static std::shared_ptr<RippleTexturedMaterial> createFromTexture(std::shared_ptr<ZenthTexture> diffuse,
                                                                     std::shared_ptr<ZenthTexture> rippleMap,
                                                                     ContextManager& context);

    void setDiffuse(std::shared_ptr<ZenthTexture> diffuse) { textureA = std::move(diffuse); }
    void setRippleMap(std::shared_ptr<ZenthTexture> rippleMap) { textureB = std::move(rippleMap); }
    /// Restarts the wave with the default size and frequency.
    void reset();
    void dispose() override;

    std::shared_ptr<ZenthTexture> textureA;
    std::shared_ptr<ZenthTexture> textureB;
    /// The wave's phase, set from the clock at each activation.
    double time = 0;
    double rippleSize = DEFAULT_RIPPLE_SIZE;
    double numYWaves = DEFAULT_Y_WAVES;
    double rippleSpeed = 1;

private:
    void activate(platform::GpuContext& gpu) override;
    void afterDraw(platform::GpuContext& gpu) override;
    void advanceTime();

    core::Duration _startTime;
};

}  // namespace zenth
