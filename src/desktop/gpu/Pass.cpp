/*
 * Replays recorded draws through OpenGL ES 2 into the window or a texture. Constructing a `Canvas`
 * binds its framebuffer once, and `run` draws into whatever is bound, which is why a newer canvas
 * displaces an older one. For each pass it sets the viewport, clears if asked, then executes the
 * draws in order.
 */
#include "desktop/gpu/Pass.h"

#include <algorithm>
#include <cmath>

#include <GLES2/gl2.h>

namespace desktop {
namespace {

/// In the order of `platform::BlendFactor`.
constexpr std::array<GLenum, 6> GL_FACTORS{
    GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR};

void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

// One and Zero, the default, simply overwrite the target, so blending is switched off for them.
void setBlend(Draw::Blend blend) {
    setEnabled(GL_BLEND, blend != Draw::Blend{});
    glBlendFunc(GL_FACTORS.at(static_cast<std::size_t>(blend.source)),
                GL_FACTORS.at(static_cast<std::size_t>(blend.destination)));
}

// Stride and offset count floats: a stride of 4 becomes 16 bytes. GL keeps only the pointer, so
// the vertices must live until the draw call.
void setAttribute(GLuint index, const Draw::Attribute& attribute) {
    if (attribute.count == 0) {
        glDisableVertexAttribArray(index);
        return;
    }
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, attribute.count, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(attribute.stride * sizeof(float)),
                          &attribute.vertices.view()[attribute.offset]);
}

// Turns y over: the identity's fifth value, counted from 0, becomes -1, which takes a y of 0.5 to
// -0.5.
platform::GpuMatrix flipped(platform::GpuMatrix matrix) {
    for (auto& value : std::span(matrix).subspan<4, 4>()) {
        value = -value;
    }
    return matrix;
}

void execute(const Draw& draw, bool upsideDown) {
    draw.program->use(upsideDown ? flipped(draw.matrix) : draw.matrix, draw.constant);
    setBlend(draw.blend);
    for (int i = 0; i < platform::GpuContext::SAMPLERS; ++i) {
        if (const auto& texture = draw.samplers[i].texture) {
            texture->bind(i);
        }
    }
    // Unused slots are visited too, since an array left enabled by an earlier draw could point to
    // freed memory.
    for (GLuint i = 0; i < draw.attributes.size(); ++i) {
        setAttribute(i, draw.attributes[i]);
    }
    const auto indices = draw.indices.view();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
}

GLint whole(double pixels) {
    return static_cast<GLint>(std::lround(pixels));
}

}  // namespace

// A clear wipes out the first run's result, and unblended draws overwrite it. A blended draw
// without a clear would mix with its own earlier output.
bool Pass::idempotent() const {
    return clearColour || std::ranges::all_of(draws, [](const Draw& draw) { return draw.blend == Draw::Blend{}; });
}

Canvas::Canvas(const GlDevice& device, core::Size windowSize)
    : _bounds(core::Rect::ofSize(windowSize)), _clip(_bounds), _upsideDown(false) {
    device.makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Canvas::Canvas(GlTexture& target, bool likeTheWindow)
    : _bounds{0, 0, static_cast<double>(target.width()), static_cast<double>(target.height())},
      _clip(_bounds),
      _upsideDown(!likeTheWindow) {
    target.beginDrawing();
}

void Canvas::run(const Pass& pass, const core::Rect& area) const {
    glViewport(whole(area.x), bottomOf(area), whole(area.width), whole(area.height));
    if (const auto& colour = pass.clearColour) {
        // The viewport does not limit `glClear`, only the scissor does, so `area` has to be cut
        // out here as well.
        scissor(area.intersected(_clip));
        glClearColor((*colour)[0], (*colour)[1], (*colour)[2], (*colour)[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    scissor(_clip);
    for (const auto& draw : pass.draws) {
        execute(draw, _upsideDown);
    }
    // Left on, the test would also confine later clears and draws on other framebuffers.
    glDisable(GL_SCISSOR_TEST);
}

// Software renderers clear a whole target far faster than a part.
void Canvas::scissor(const core::Rect& area) const {
    setEnabled(GL_SCISSOR_TEST, area != _bounds);
    glScissor(whole(area.x), bottomOf(area), whole(area.width), whole(area.height));
}

// In a window 600 high, an area from y 100 to 150 starts at row 450 from the bottom; in an
// upside-down texture it starts at row 100.
int Canvas::bottomOf(const core::Rect& area) const {
    return whole(_upsideDown ? area.y : _bounds.height - area.bottom());
}

}  // namespace desktop
