#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "zenth/particles/EmitterDef.h"

namespace zenth {

class ParticleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The run's particle types by name and emitters by id, and the editor's view of them. docs/engine.md gives the
/// files and the messages. Loading a text that is not JSON throws `ParticleFileError`.
class ParticleLibrary {
public:
    ParticleLibrary(core::RandomSource& random, const core::Log& log) : _random(random), _log(log) {}

    /// Registers the types of a particle-types file. Emitters that exist keep a type that is replaced.
    void loadParticlesDefinition(std::string_view json);
    /// Makes the emitters of an emitter file, which the editor can reach for as long as they live.
    [[nodiscard]] std::vector<std::shared_ptr<EmitterDef>> loadEmitters(std::string_view json);

    /// Applies an editor's message; any other value is ignored.
    void handleMessage(const core::Value& message);

    [[nodiscard]] core::RandomSource& random() const { return _random; }

    /// Carries a message for the editor about each type and emitter that is loaded.
    core::Signal<const core::Value&> reported;

private:
    [[nodiscard]] std::shared_ptr<ParticleDef> findType(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<EmitterDef> findEmitter(const core::Value& id) const;
    [[nodiscard]] std::shared_ptr<EmitterDef> createEmitter(const core::Value& settings);

    core::RandomSource& _random;
    const core::Log& _log;
    std::map<std::string, std::shared_ptr<ParticleDef>, std::less<>> _types;
    std::map<int, std::weak_ptr<EmitterDef>> _emitters;
    int _emittersMade = 0;
};

}  // namespace zenth
