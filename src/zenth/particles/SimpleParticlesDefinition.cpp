/*
 * Gathers emitters from any number of files and steps them in loading order with the library's
 * random source.
 */
#include "zenth/particles/SimpleParticlesDefinition.h"

namespace zenth {

void SimpleParticlesDefinition::loadParticleEmitters(std::string_view json) {
    // The list grows only after this call returns, so a file that throws adds nothing.
    const auto loaded = _library.loadEmitters(json);
    _emitters.insert(_emitters.end(), loaded.begin(), loaded.end());
}

void SimpleParticlesDefinition::step(SimpleParticles& system) {
    for (const auto& emitter : _emitters) {
        emitter->step(system, _library.random());
    }
}

}  // namespace zenth
