#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "zenth/particles/ParticleDef.h"
#include "zenth/particles/SimpleParticles.h"

namespace zenth {

/// Spawns particles of one type in a rectangle, for a layer that skips matrices.
class EmitterDef {
public:
    /// As a `textureId`: each particle keeps its random column.
    static constexpr int ANY_TEXTURE = -1;

    struct SpeedRange {
        double min = 0;
        double max = 0;
        /// What a file's pair of bounds spanned. Changing one bound later moves the range, but does not widen it.
        double spread = 0;
    };

    /// From an element of an emitter file.
    EmitterDef(int id, const core::Value& settings, const core::Log& log);

    /// Spawns this frame's particles, as far as the system can draw them. Without a type it spawns none.
    void step(SimpleParticles& system, core::RandomSource& random);

    /// For the editor.
    [[nodiscard]] core::Value describe();
    void edit(const core::Value& changes) { editFields(fields(), changes); }

    int internalId;
    /// The rectangle's top-left corner from the picture's centre; a file gives it from the picture's own corner.
    double x = 0;
    double y = 0;
    double width = 0.1;
    double height = 0.1;
    std::string type = "rect";
    /// The type's name, and the type that it stood for when the emitter was made, or null.
    std::string particle;
    std::shared_ptr<ParticleDef> particles;
    int textureId = ANY_TEXTURE;
    double perFrame = 1;
    SpeedRange xSpeed;
    SpeedRange ySpeed;

private:
    [[nodiscard]] std::vector<RecordField> fields();
    void read(const core::Value::Map& settings, const core::Log& log);
    [[nodiscard]] std::shared_ptr<ParticleQuad> spawn(core::RandomSource& random) const;

    double _amountDue = 0;
};

}  // namespace zenth
