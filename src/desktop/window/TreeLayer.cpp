#include "desktop/window/TreeLayer.h"

#include <utility>

#include "desktop/paint/Painter.h"

namespace desktop {
namespace {

constexpr std::string_view VERTEX_SHADER = R"(
    attribute vec4 attribute0;
    attribute vec2 attribute1;
    uniform mat4 matrix;
    varying vec2 place;
    void main() {
        gl_Position = matrix * attribute0;
        place = attribute1;
    })";

constexpr std::string_view FRAGMENT_SHADER = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D texture0;
    varying vec2 place;
    void main() {
        gl_FragColor = texture2D(texture0, place);
    })";

constexpr int VALUES_PER_CORNER = 4;
constexpr std::array<std::uint16_t, 6> QUAD_INDICES{0, 1, 2, 2, 1, 3};

/// A quad over all of clip space that shows `part` of the texture.
SharedValues<float> quadShowing(const core::Rect& part, const GlTexture& texture) {
    const auto left = static_cast<float>(part.x / texture.width());
    const auto right = static_cast<float>(part.right() / texture.width());
    const auto top = static_cast<float>(part.y / texture.height());
    const auto bottom = static_cast<float>(part.bottom() / texture.height());
    const float corners[] = {-1, 1, left, top, 1, 1, right, top, -1, -1, left, bottom, 1, -1, right, bottom};
    return SharedValues<float>(corners);
}

}  // namespace

bool TreeLayer::update(const GlTexture::Device& device) {
    const auto damage = _stage.takeDamage();
    if (!std::exchange(_released, false) && damage.empty()) {
        return false;
    }
    const auto window = core::Rect::ofSize(_stage.windowSize());
    _covered = wholePixels(_stage.viewTransform().apply(_stage.paintBounds()).intersected(window));
    if (_covered.empty()) {
        _texture.reset();
    } else {
        repaint(device, damage.intersected(window));
    }
    return true;
}

void TreeLayer::draw(const Canvas& canvas) const {
    if (!_texture) {
        return;
    }
    const auto quad = quadShowing(_covered, *_texture);
    const Draw draw{.program = _program,
                    .blend = {platform::BlendFactor::One, platform::BlendFactor::OneMinusSourceAlpha},
                    .samplers = {{{_texture}}},
                    .attributes = {{{VALUES_PER_CORNER, 0, 2, quad}, {VALUES_PER_CORNER, 2, 2, quad}}},
                    .indices = SharedValues<std::uint16_t>(QUAD_INDICES)};
    canvas.run({.draws = {draw}}, _covered);
}

void TreeLayer::release() {
    _texture.reset();
    _program.reset();
    _released = true;
}

void TreeLayer::repaint(const GlTexture::Device& device, const core::Rect& damage) {
    const auto window = _stage.windowSize();
    if (!_program) {
        _program = std::make_shared<GlProgram>(device, VERTEX_SHADER, FRAGMENT_SHADER);
    }
    if (!_texture || _texture->width() != window.width || _texture->height() != window.height) {
        _texture = GlTexture::fromImage(device, paintStage(_stage, _fonts, core::Rect::ofSize(window)));
    } else if (!damage.empty()) {
        _texture->replace(static_cast<int>(damage.x), static_cast<int>(damage.y), paintStage(_stage, _fonts, damage));
    }
}

}  // namespace desktop
