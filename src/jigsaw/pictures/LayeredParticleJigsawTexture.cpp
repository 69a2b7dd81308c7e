/*
 * Builds a picture from quads and particle systems, and advances the systems at every update. The
 * particle types are loaded into the shared library first, and then each emitters item becomes a
 * system drawn in its layer. The systems are held both by their layers and by a list here, through
 * which update reaches them.
 */
#include "jigsaw/pictures/LayeredParticleJigsawTexture.h"

#include <fmt/core.h>

#include "jigsaw/state/AssetLibrary.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/particles/SimpleParticlesDefinition.h"

namespace jigsaw {

void LayeredParticleJigsawTexture::update() {
    for (const auto& system : _systems) {
        system->update();
        // The mesh is rebuilt after the particles have moved; otherwise the layer would draw their
        // previous state.
        system->createMesh();
    }
}

void LayeredParticleJigsawTexture::build(const SceneDefinition& scene) {
    // This comes before the layers, as the emitters are built against the same particle library.
    loadParticleFile(scene.name + ".particles",
                     [this](auto json) { _sources.particles.loadParticlesDefinition(json); });
    addLayers(scene.getLayers(), [this](zenth::DisplayList& layer, const SceneItemDefinition& item) {
        if (item.type == TEXTURED_QUAD) {
            addQuad(layer, item);
        } else if (item.type == "emitters") {
            addEmitters(layer, item);
        } else {
            trace("Unknown item type:", item.type);
        }
    });
}

void LayeredParticleJigsawTexture::addEmitters(zenth::DisplayList& layer, const SceneItemDefinition& item) {
    auto emitters = std::make_shared<zenth::SimpleParticlesDefinition>(_sources.particles);
    // An item without a definition still gets a system, with no emitters loaded into it.
    if (item.definition) {
        loadParticleFile(*item.definition, [&](auto json) { emitters->loadParticleEmitters(json); });
    }
    const auto& system = _systems.emplace_back(std::make_shared<zenth::SimpleParticles>(context()));
    system->material = loadMaterial(item.texture);
    system->addDefinition(std::move(emitters));
    layer.add(system);
}

void LayeredParticleJigsawTexture::loadParticleFile(std::string_view name,
                                                    const std::function<void(std::string_view json)>& load) const {
    // The callback runs inside the try, so a damaged file costs its particles and the rest of the
    // picture is still built.
    try {
        if (const auto json = _sources.assets.getText(name)) {
            load(*json);
        }
    } catch (const zenth::ParticleFileError& error) {
        context().log().error(fmt::format("{}: {}", error.what(), name));
    }
}

}  // namespace jigsaw
