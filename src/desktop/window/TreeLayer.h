#pragma once

#include <memory>
#include <optional>

#include "desktop/gpu/Pass.h"
#include "desktop/gpu/TextureQuad.h"
#include "desktop/paint/PangoFonts.h"
#include "platform/display/Stage.h"

namespace desktop {

/// A stage's display tree as a texture, which exists only while the tree shows something.
class TreeLayer {
public:
    TreeLayer(platform::Stage& stage, const PangoFonts& fonts) : _stage(stage), _fonts(fonts) {}

    /// Repaints what has changed, and gives the window's pixels that it changed, if any.
    std::optional<core::Rect> update(const GlTexture::Device& device);
    void draw(const Canvas& canvas) const;
    /// Forgets what belongs to the device.
    void release();

private:
    void repaint(const GlTexture::Device& device, const core::Rect& damage);

    platform::Stage& _stage;
    const PangoFonts& _fonts;
    std::optional<TextureQuad> _quad;
    std::shared_ptr<GlTexture> _texture;
    /// The window's pixels that the tree covers.
    core::Rect _covered;
    bool _released = true;
};

}  // namespace desktop
