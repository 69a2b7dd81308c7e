/*
 * Builds a draw that stretches part of a texture over all of clip space, leaving it to the
 * viewport of `Canvas::run` to place it. The program is made once and shared by the draws, while
 * the corners are computed anew for each.
 */
#include "desktop/gpu/TextureQuad.h"

#include <array>
#include <string_view>

namespace desktop {
namespace {

// `attribute0` is fed only x and y; GL fills in z as 0 and w as 1.
constexpr std::string_view VERTEX_SHADER = R"(
    attribute vec4 attribute0;
    attribute vec2 attribute1;
    uniform mat4 matrix;
    varying vec2 place;
    void main() {
        gl_Position = matrix * attribute0;
        place = attribute1;
    })";

// High precision is optional in ES 2 fragment shaders, and medium may be too coarse to hit the
// right texel of a large texture.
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
// The corners run top left, top right, bottom left, bottom right, and both triangles share the
// diagonal from 1 to 2.
constexpr std::array<std::uint16_t, 6> QUAD_INDICES{0, 1, 2, 2, 1, 3};

}  // namespace

TextureQuad::TextureQuad(const GlTexture::Device& device)
    : _program(std::make_shared<GlProgram>(device, VERTEX_SHADER, FRAGMENT_SHADER)) {}

Draw TextureQuad::showing(const std::shared_ptr<const GlTexture>& texture, const core::Rect& part,
                          Draw::Blend blend) const {
    // Texture coordinates are fractions of the side: x 50 and width 100 in a texture 200 wide give
    // 0.25 to 0.75.
    const auto left = static_cast<float>(part.x / texture->width());
    const auto right = static_cast<float>(part.right() / texture->width());
    const auto top = static_cast<float>(part.y / texture->height());
    const auto bottom = static_cast<float>(part.bottom() / texture->height());
    const float corners[] = {-1, 1, left, top, 1, 1, right, top, -1, -1, left, bottom, 1, -1, right, bottom};
    const SharedValues<float> quad(corners);
    return {.program = _program,
            .blend = blend,
            .samplers = {{{texture, texture->revision()}}},
            .attributes = {{{VALUES_PER_CORNER, 0, 2, quad}, {VALUES_PER_CORNER, 2, 2, quad}}},
            .indices = SharedValues<std::uint16_t>(QUAD_INDICES)};
}

}  // namespace desktop
