/*
 * Loads a particle library and its emitters from one input, then runs three updates and builds a
 * mesh without a GPU. Files refused with `ParticleFileError` end the run quietly; those accepted
 * must keep the number of quads within one batch.
 */
#include "fuzz/frame/Fakes.h"
#include "fuzz/frame/Target.h"
#include "zenth/particles/SimpleParticlesDefinition.h"

namespace fuzz {

/// The input is a particle-types file on its first line, and an emitter file after that.
void particleFiles(core::ByteView input) {
    const std::string_view text = core::asText(input);
    // Without a line break `find` gives `npos`, which becomes the whole length and leaves the
    // emitter text empty. "ab\ncd" splits into "ab" and "\ncd".
    const std::size_t firstLine = std::min(text.find('\n'), text.size());
    EngineWithoutGpu engine;
    core::RandomSource random(1);
    zenth::ParticleLibrary library(random, engine.log);
    const auto emitters = std::make_shared<zenth::SimpleParticlesDefinition>(library);
    try {
        library.loadParticlesDefinition(text.substr(0, firstLine));
        emitters->loadParticleEmitters(text.substr(firstLine));
    } catch (const zenth::ParticleFileError&) {
        return;
    }

    zenth::SimpleParticles system(engine.context);
    system.addDefinition(emitters);
    for (int frame = 0; frame < 3; ++frame) {
        system.update();
    }
    system.createMesh();
    require(system.countQuads() <= zenth::MAX_BATCH_QUADS, "Spawning stops at what a batch can draw");
}

}  // namespace fuzz
