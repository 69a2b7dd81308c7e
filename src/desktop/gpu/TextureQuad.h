#pragma once

#include <memory>

#include "core/Geometry.h"
#include "desktop/gpu/Pass.h"

namespace desktop {

/// Shows part of a texture over the whole of a canvas, for the layers that the window is made of.
class TextureQuad {
public:
    explicit TextureQuad(const GlTexture::Device& device);

    /// `part` is in the texture's pixels, from its top-left corner.
    [[nodiscard]] Draw showing(const std::shared_ptr<const GlTexture>& texture, const core::Rect& part,
                               Draw::Blend blend) const;

private:
    std::shared_ptr<const GlProgram> _program;
};

}  // namespace desktop
