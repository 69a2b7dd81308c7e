/*
 * Paints the stage's tree into a texture of the window's size and lays it over what the canvas
 * already holds. `update` must run before `draw`, as it repaints the texture and records the
 * covered area that `draw` is limited to.
 */
#include "desktop/window/TreeLayer.h"

#include <utility>

#include "desktop/paint/Painter.h"

namespace desktop {

std::optional<core::Rect> TreeLayer::update(const GlTexture::Device& device) {
    const auto damage = _stage.takeDamage();
    const bool released = std::exchange(_released, false);
    if (!released && damage.empty()) {
        return std::nullopt;
    }
    const auto window = core::Rect::ofSize(_stage.windowSize());
    const auto covered =
        std::exchange(_covered, wholePixels(_stage.viewTransform().apply(_stage.paintBounds()).intersected(window)));
    if (_covered.empty()) {
        _texture.reset();
    } else {
        repaint(device, damage.intersected(window));
    }
    if (released) {
        return window;
    }
    // When the covered area changes, the old one must be redrawn too, or the tree would linger
    // there: a move from x 0-100 to 50-150 damages 0-150.
    return covered == _covered ? wholePixels(damage.intersected(window))
                               : wholePixels(damage.united(covered).united(_covered).intersected(window));
}

void TreeLayer::draw(const Canvas& canvas) const {
    if (!_texture) {
        return;
    }
    // Expects colours already multiplied by their alpha: half-opaque white is stored as 0.5, and
    // over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
    const Draw::Blend over{platform::BlendFactor::One, platform::BlendFactor::OneMinusSourceAlpha};
    canvas.run({.draws = {_quad->showing(_texture, _covered, over)}}, _covered);
}

void TreeLayer::release() {
    _texture.reset();
    _quad.reset();
    _released = true;
}

void TreeLayer::repaint(const GlTexture::Device& device, const core::Rect& damage) {
    const auto window = _stage.windowSize();
    if (!_quad) {
        _quad.emplace(device);
    }
    if (!_texture || _texture->width() != window.width || _texture->height() != window.height) {
        _texture = GlTexture::fromImage(device, paintStage(_stage, _fonts, core::Rect::ofSize(window)));
    } else if (!damage.empty()) {
        _texture->replace(static_cast<int>(damage.x), static_cast<int>(damage.y), paintStage(_stage, _fonts, damage));
    }
}

}  // namespace desktop
