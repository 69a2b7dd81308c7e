#pragma once

#include "jigsaw/pictures/LivePicture.h"

namespace jigsaw {

/// The image of the scene's first item, over the whole picture.
class StaticJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

private:
    void build(const SceneDefinition& scene) override {
        if (!scene.layers.empty() && !scene.layers.front().items.empty()) {
            addCover(addLayer(zenth::RenderSettingsBlending::NO_BLEND),
                     loadMaterial(scene.layers.front().items.front().texture));
        }
    }
};

}  // namespace jigsaw
