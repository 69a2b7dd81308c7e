#pragma once

#include <memory>

#include "jigsaw/pictures/LivePicture.h"
#include "zenth/primitives/SimpleQuadBatch.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {

/// Clouds drift to the right across the scene's bands. All of them are drawn in the layer of the first band.
class SkymaskJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

    void update() override;

private:
    void build(const SceneDefinition& scene) override;
    void addClouds(const SceneItemDefinition& band, const zenth::TextureAtlas& map);

    /// Null in a scene without a band.
    std::shared_ptr<zenth::SimpleQuadBatch> _clouds;
};

}  // namespace jigsaw
