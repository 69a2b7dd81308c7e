#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RandomSource.h"
#include "zenth/particles/ParticleQuad.h"
#include "zenth/particles/RecordField.h"

namespace zenth {

/// A type of particle.
struct ParticleDef {
    /// From a member of a particle-types file.
    ParticleDef(std::string typeName, const core::Value& settings);

    [[nodiscard]] std::shared_ptr<ParticleQuad> createParticleQuad(core::RandomSource& random) const;

    /// For the editor.
    [[nodiscard]] core::Value describe();
    void edit(const core::Value& changes) { editFields(fields(), changes); }

    std::string name;
    double width = 0.1;
    double height = 0.1;
    /// 16 gives `ParticleQuad`s, any other number `ParticleQuad32`s.
    int frames = ParticleQuad32::FRAMES;
    int framesPerFrame = 1;
    double xAccel = 0;
    double yAccel = 0;
    double damping = 1;
    /// Only for the editor: the sheet that is drawn is the one of the system's material.
    std::string texture;

private:
    [[nodiscard]] std::vector<RecordField> fields();
};

}  // namespace zenth
