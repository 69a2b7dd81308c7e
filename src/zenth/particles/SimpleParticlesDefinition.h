#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "zenth/particles/ParticleLibrary.h"

namespace zenth {

/// The emitters of one particle system, as emitter files describe them.
class SimpleParticlesDefinition final : public IParticlesDefinition {
public:
    explicit SimpleParticlesDefinition(ParticleLibrary& library) : _library(library) {}

    /// Appends a file's emitters, whose types the library must hold by now. Throws `ParticleFileError`.
    void loadParticleEmitters(std::string_view json);
    void step(SimpleParticles& system) override;

private:
    ParticleLibrary& _library;
    std::vector<std::shared_ptr<EmitterDef>> _emitters;
};

}  // namespace zenth
