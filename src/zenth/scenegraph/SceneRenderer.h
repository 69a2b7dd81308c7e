#pragma once

#include <memory>
#include <vector>

#include "zenth/scenegraph/ZenthScene.h"

namespace zenth {

using Scenes = std::vector<std::shared_ptr<ZenthScene>>;

/// Issues the GPU commands of one frame.
class SceneRenderer {
public:
    /// The context manager must have a context.
    SceneRenderer(ContextManager& context, const Matrix& screenSpace, const SceneCamera& camera);

    /// Clears the back buffer and draws every layer. The back buffer is the target afterwards.
    void draw(const Scenes& scenes);

private:
    void clear(const Scenes& scenes);
    void drawLayer(const DisplayList& layer);
    void setBlending(RenderSettingsBlending blending);
    /// False when the layer draws into a texture that has been released.
    [[nodiscard]] bool chooseTarget(const RenderSettings& settings);
    void setTarget(const platform::GpuTexture* target);
    [[nodiscard]] Matrix layerMatrix(const RenderSettings& settings) const;

    ContextManager& _context;
    platform::GpuContext& _gpu;
    const Matrix& _screenSpace;
    const SceneCamera& _camera;
    const platform::GpuTexture* _target = nullptr;
};

}  // namespace zenth
