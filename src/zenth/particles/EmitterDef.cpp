/*
 * Reads an emitter's settings from a file and spawns its particles frame by frame. The constructor
 * fills the fields by name through the `fields` table, which `describe` also uses. `step` then
 * adds up fractions of particles and lets `spawn` place each whole one at random in the rectangle.
 */
#include "zenth/particles/EmitterDef.h"

#include <algorithm>

#include "core/Numbers.h"

namespace zenth {
namespace {

constexpr double HALF_PICTURE = 0.5;

// A missing bound, or a value that is no list, gives NaN.
double boundAt(const core::Value& pair, std::size_t index) {
    const bool present = pair.is(core::Value::Kind::List) && index < pair.asList().size();
    return present ? readNumber(pair.asList()[index]) : core::NOT_A_NUMBER;
}

// The pair [1, 3] gives a spread of 2. `spawn` uses `min` and `spread`, so raising `min` to 2
// later gives speeds from 2 up to 4.
EmitterDef::SpeedRange readRange(const core::Value& pair) {
    const double min = boundAt(pair, 0);
    const double max = boundAt(pair, 1);
    return {min, max, max - min};
}

}  // namespace

EmitterDef::EmitterDef(int id, const core::Value& settings, const core::Log& log) : internalId(id) {
    if (settings.is(core::Value::Kind::Map)) {
        read(settings.asMap(), log);
    }
    // Done after reading, so an `x` of 0.5 in the file becomes 0, the centre, and an absent one
    // becomes -0.5. An `edit` sets the shifted value directly.
    x -= HALF_PICTURE;
    y -= HALF_PICTURE;
}

void EmitterDef::step(SimpleParticles& system, core::RandomSource& random) {
    // Written as a negation so that a NaN rate spawns nothing too.
    if (!particles || !(perFrame > 0)) {
        return;
    }
    // A particle is spawned only while more than 1 is due. At 2.5 per frame, the first frame
    // spawns two and leaves 0.5; the next has 3 due, spawns two and leaves 1.
    for (_amountDue += perFrame; _amountDue > 1 && !system.full(); --_amountDue) {
        system.addQuad(spawn(random));
    }
    // What found no room is not owed to later frames.
    _amountDue = std::min(_amountDue, 1.0);
}

core::Value EmitterDef::describe() {
    auto members = describeFields(fields());
    members["particles"] = particles ? particles->describe() : core::Value();
    return members;
}

// The pointers lead into this very object, so the table is built anew for each use.
std::vector<RecordField> EmitterDef::fields() {
    return {
        {"internalId", &internalId},
        {"x", &x},
        {"y", &y},
        {"width", &width},
        {"height", &height},
        {"type", &type},
        {"particle", &particle},
        {"textureId", &textureId},
        {"perFrame", &perFrame},
        {"xSpeedMin", &xSpeed.min},
        {"xSpeedMax", &xSpeed.max},
        {"ySpeedMin", &ySpeed.min},
        {"ySpeedMax", &ySpeed.max},
    };
}

// The keys come sorted, so a single bound follows its pair, and wins.
void EmitterDef::read(const core::Value::Map& settings, const core::Log& log) {
    const auto known = fields();
    for (const auto& [key, value] : settings) {
        if (const RecordField* field = findField(known, key)) {
            field->read(value);
        } else if (key == "xSpeed") {
            xSpeed = readRange(value);
        } else if (key == "ySpeed") {
            ySpeed = readRange(value);
        } else if (key != "particles") {
            // The key `particles`, which `describe` adds, is passed over without a trace.
            log.trace("Emitter: Unknown attribute definition: " + key);
        }
    }
}

std::shared_ptr<ParticleQuad> EmitterDef::spawn(core::RandomSource& random) const {
    // Draws the random column first, then the speeds, then the position. Reordering these would
    // change what a repeatable random source produces.
    auto born = particles->createParticleQuad(random);
    born->xSpeed = xSpeed.min + random.next() * xSpeed.spread;
    born->ySpeed = ySpeed.min + random.next() * ySpeed.spread;
    born->x = x + random.next() * width;
    born->y = y + random.next() * height;
    if (textureId != ANY_TEXTURE) {
        born->setTextureId(textureId);
    }
    return born;
}

}  // namespace zenth
