/*
 * Runs one frame of a particle system. The definitions step last, so a new particle is drawn once
 * where it was born before it first moves.
 */
#include "zenth/particles/SimpleParticles.h"

namespace zenth {

void SimpleParticles::addDefinition(std::shared_ptr<IParticlesDefinition> definition) {
    _definitions.push_back(std::move(definition));
}

void SimpleParticles::update() {
    for (const auto& particle : _quads) {
        particle->update();
    }
    std::erase_if(_quads, [](const auto& particle) { return particle->dead; });
    for (const auto& definition : _definitions) {
        definition->step(*this);
    }
}

}  // namespace zenth
