#pragma once

#include <memory>

#include "zenth/scenegraph/ZenthScene.h"

namespace jigsaw {

struct SceneDefinition;

/// The live picture that the pieces show: layers that draw into a texture at every frame.
class IJigsawTexture {
public:
    virtual ~IJigsawTexture() = default;

    /// Builds the texture and the layers. The size is that of the cut picture, in pixels.
    virtual void init(zenth::ContextManager& context, const SceneDefinition& scene, double jigsawWidth,
                      double jigsawHeight) = 0;
    /// Once a frame.
    virtual void update() = 0;

    /// To be drawn before anything that shows the texture.
    [[nodiscard]] virtual zenth::ZenthScene::Layers getLayers() const = 0;
    /// To be drawn over the pieces.
    [[nodiscard]] virtual zenth::ZenthScene::Layers getUILayers() const = 0;
    [[nodiscard]] virtual std::shared_ptr<zenth::ZenthTexture> getTexture() const = 0;

    /// A drop has joined pieces.
    virtual void onSnap() = 0;
    /// All pieces have joined.
    virtual void onWin() = 0;
    /// Releases what the picture holds and ends its fades.
    virtual void dispose() = 0;
};

}  // namespace jigsaw
