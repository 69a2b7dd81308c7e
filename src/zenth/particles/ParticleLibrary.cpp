/*
 * Loads particle types and emitters from JSON, reports each to the editor and applies the edits
 * that come back. Types have to be loaded before the emitters that name them, because an emitter
 * looks its type up once, when it is made. The library shares ownership of the types but holds
 * emitters weakly, so they live only as long as their users keep them.
 */
#include "zenth/particles/ParticleLibrary.h"

#include "core/Numbers.h"
#include "core/Serialisation.h"

namespace zenth {
namespace {

using core::Value;

constexpr const char* COMMAND = "simpleParticles";
constexpr const char* DEFINITION = "definition";

Value parse(std::string_view json) {
    // Comes before parsing, so that an oversized text costs no parsing work.
    if (const auto oversize = core::oversizeOf(json, core::texts::PARTICLES)) {
        throw ParticleFileError("A particle file is refused: " + *oversize);
    }
    auto value = core::parseJson(json, core::texts::PARTICLES);
    if (!value) {
        throw ParticleFileError("A particle file is not valid JSON");
    }
    return std::move(*value);
}

}  // namespace

void ParticleLibrary::loadParticlesDefinition(std::string_view json) {
    // A refused text throws here, before any type is registered.
    const Value file = parse(json);
    if (!file.is(Value::Kind::Map)) {
        return;
    }
    for (const auto& [name, settings] : file.asMap()) {
        const auto type = std::make_shared<ParticleDef>(name, settings);
        _types.insert_or_assign(name, type);
        reported.emit(Value::Map{{COMMAND, "AddParticleDef"}, {"name", name}, {DEFINITION, type->describe()}});
    }
}

std::vector<std::shared_ptr<EmitterDef>> ParticleLibrary::loadEmitters(std::string_view json) {
    const Value file = parse(json);
    // Clears out the entries of emitters that have died since the last load.
    std::erase_if(_emitters, [](const auto& entry) { return entry.second.expired(); });
    std::vector<std::shared_ptr<EmitterDef>> emitters;
    if (file.is(Value::Kind::List)) {
        for (const auto& settings : file.asList()) {
            emitters.push_back(createEmitter(settings));
        }
    }
    return emitters;
}

void ParticleLibrary::handleMessage(const Value& message) {
    const Value& command = message.member(COMMAND);
    const Value& changes = message.member(DEFINITION);
    if (command == "EditEmitterDef") {
        if (const auto emitter = findEmitter(changes.member("internalId"))) {
            emitter->edit(changes);
        }
    } else if (command == "EditParticleDef") {
        if (const auto type = findType(changes.member("name").toText())) {
            // The type is shared, so the edit reaches every emitter that uses it.
            type->edit(changes);
        }
    }
}

std::shared_ptr<ParticleDef> ParticleLibrary::findType(std::string_view name) const {
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

std::shared_ptr<EmitterDef> ParticleLibrary::findEmitter(const Value& id) const {
    const double number = readNumber(id);
    const auto found = _emitters.find(core::toInt32(number));
    // The comparison turns away ids that are not whole numbers: 2.5 may find entry 2, but 2 is not
    // 2.5. NaN equals nothing and also gives null.
    return found != _emitters.end() && found->first == number ? found->second.lock() : nullptr;
}

std::shared_ptr<EmitterDef> ParticleLibrary::createEmitter(const Value& settings) {
    // Ids count up from 0 across all files, but the settings may carry an `internalId` that
    // replaces the given one. Hence the map below uses the emitter's own id, and a later emitter
    // with the same id takes over the entry.
    auto emitter = std::make_shared<EmitterDef>(_emittersMade++, settings, _log);
    // An unknown name leaves this null, and the emitter then spawns nothing. It is set before the
    // report, so that the editor gets the type's description too.
    emitter->particles = findType(emitter->particle);
    _emitters.insert_or_assign(emitter->internalId, emitter);
    reported.emit(Value::Map{{COMMAND, "AddEmitterDef"}, {DEFINITION, emitter->describe()}});
    return emitter;
}

}  // namespace zenth
