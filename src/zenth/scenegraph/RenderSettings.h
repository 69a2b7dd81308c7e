#pragma once

#include <memory>
#include <optional>

#include "zenth/gpu/Matrix.h"

namespace zenth {

class ZenthTexture;

enum class RenderSettingsBlending {
    NO_BLEND = 0,
    /// For premultiplied colour, which is what textures made from pictures hold.
    ALPHA = 1,
    ADDITIVE = 2,
    MULTIPLY = 3,
    SCREEN = 4,
    /// Reserved: drawing such a layer throws.
    CUSTOM = 5,
    ALPHA_NON_PREMULTIPLIED = 6,
};

struct SceneCamera {
    Matrix transform;
};

/// How a layer is drawn.
struct RenderSettings {
    /// Null for the game's.
    std::shared_ptr<SceneCamera> camera;
    RenderSettingsBlending blending = RenderSettingsBlending::NO_BLEND;
    bool renderToTexture = false;
    std::shared_ptr<ZenthTexture> renderTarget;
    /// Clears the render target to opaque black before the layer draws into it.
    bool clearRT = false;
    bool ignoreCamera = false;
    /// Makes the layer's units fractions of the target, from -0.5 to 0.5, instead of pixels from the screen's centre.
    bool skipMatrices = false;
    /// Applied last.
    std::optional<Matrix> customMatrix;
};

}  // namespace zenth
