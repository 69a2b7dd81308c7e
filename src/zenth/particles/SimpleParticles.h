#pragma once

#include <memory>
#include <vector>

#include "zenth/particles/ParticleQuad.h"
#include "zenth/primitives/SimpleQuadBatch.h"

namespace zenth {

class SimpleParticles;

/// A source of particles.
class IParticlesDefinition {
public:
    virtual ~IParticlesDefinition() = default;
    /// Adds this frame's new particles.
    virtual void step(SimpleParticles& system) = 0;
};

/// A batch of particles. Once a frame its owner calls `update` and then `createMesh`.
class SimpleParticles final : public QuadBatch<ParticleQuad> {
public:
    explicit SimpleParticles(ContextManager& context) : QuadBatch(context) {}

    void addDefinition(std::shared_ptr<IParticlesDefinition> definition);
    /// Moves the particles, drops the dead ones and steps the definitions.
    void update();
    /// A further particle could not be drawn.
    [[nodiscard]] bool full() const { return countQuads() >= MAX_BATCH_QUADS; }

private:
    std::vector<std::shared_ptr<IParticlesDefinition>> _definitions;
};

}  // namespace zenth
