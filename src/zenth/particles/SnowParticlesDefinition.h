#pragma once

#include "core/RandomSource.h"
#include "zenth/gpu/ZenthSettings.h"
#include "zenth/particles/SimpleParticles.h"

namespace zenth {

/// Snow at three depths, for a layer that skips matrices.
class SnowParticlesDefinition final : public IParticlesDefinition {
public:
    SnowParticlesDefinition(const ZenthSettings& settings, core::RandomSource& random)
        : _settings(settings), _random(random) {}

    void step(SimpleParticles& system) override;

    /// The chance, for each frame and depth, that a flake is born.
    double particleFrequency = 0.3;

private:
    const ZenthSettings& _settings;
    core::RandomSource& _random;
};

}  // namespace zenth
