/*
 * Holds the settings of a particle type and stamps out particles from them. File, editor and
 * `describe` all reach the members through the `fields` table, and `createParticleQuad` copies the
 * values into each new particle, so an edit affects only particles made later.
 */
#include "zenth/particles/ParticleDef.h"

namespace zenth {

ParticleDef::ParticleDef(std::string typeName, const core::Value& settings) : name(std::move(typeName)) {
    if (!settings.is(core::Value::Kind::Map)) {
        return;
    }
    const auto known = fields();
    for (const auto& [key, value] : settings.asMap()) {
        // Unknown keys are skipped silently, and members without a key keep their defaults.
        if (const RecordField* field = findField(known, key)) {
            field->read(value);
        }
    }
}

std::shared_ptr<ParticleQuad> ParticleDef::createParticleQuad(core::RandomSource& random) const {
    auto particle =
        frames == ParticleQuad::SHEET_CELLS ? std::make_shared<ParticleQuad>() : std::make_shared<ParticleQuad32>();
    particle->width = width;
    particle->height = height;
    particle->framesPerFrame = framesPerFrame;
    particle->xAccel = xAccel;
    particle->yAccel = yAccel;
    particle->damping = damping;
    particle->setFrame(0);
    // The cast cuts off the fraction: with 16 cells, a draw of 0.3 gives 4.8 and so column 4.
    particle->setTextureId(static_cast<int>(random.next() * ParticleQuad::SHEET_CELLS));
    return particle;
}

core::Value ParticleDef::describe() {
    auto members = describeFields(fields());
    // The name is not in `fields`, so it is added here, and neither a file nor an edit can change
    // it.
    members["name"] = name;
    return members;
}

std::vector<RecordField> ParticleDef::fields() {
    return {
        {"width", &width},   {"height", &height}, {"frames", &frames},   {"framesPerFrame", &framesPerFrame},
        {"xAccel", &xAccel}, {"yAccel", &yAccel}, {"damping", &damping}, {"texture", &texture},
    };
}

}  // namespace zenth
