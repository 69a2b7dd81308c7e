/*
 * Draws a scene's quads in their layers, with falling snow among them. The build makes a particle
 * system for a snow item, and each update first advances the flakes and then rebuilds their mesh,
 * so that the mesh shows the new positions.
 */
#include "jigsaw/pictures/SnowJigsawTexture.h"

#include "builtin/jigsaw.h"
#include "platform/ImageCodec.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/particles/SnowParticlesDefinition.h"

namespace jigsaw {

void SnowJigsawTexture::update() {
    if (_snow) {
        _snow->update();
        _snow->createMesh();
    }
}

void SnowJigsawTexture::build(const SceneDefinition& scene) {
    addLayers(scene.layers, [this](zenth::DisplayList& layer, const SceneItemDefinition& item) {
        if (item.type == TEXTURED_QUAD) {
            trace("Adding quad", item.texture);
            addQuad(layer, item);
        } else if (item.type == "snow") {
            addSnow(layer);
        }
    });
}

void SnowJigsawTexture::addSnow(zenth::DisplayList& layer) {
    // The sheet is built in, so a failed decode is not passed over: `value()` throws.
    const auto flakes =
        context().textureFromBitmap(_sources.images.decode(builtInFile("snow.png"), {"snow.png"}).value());
    // A further snow item replaces `_snow`, and `update` advances the newest system only.
    _snow = std::make_shared<zenth::SimpleParticles>(context());
    _snow->material = std::make_shared<zenth::TexturedMaterial>(flakes, context());
    _snow->addDefinition(std::make_shared<zenth::SnowParticlesDefinition>(context().settings(), _sources.random));
    layer.add(_snow);
}

}  // namespace jigsaw
