#include "desktop/gpu/ProgramWarmUp.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "desktop/gpu/Pass.h"

namespace desktop {
namespace {

using Blend = std::array<GLenum, 2>;
/// Source and destination factors.
constexpr Blend NO_BLEND{GL_ONE, GL_ZERO};
/// The engine's blend modes that boards draw with, the commonest first.
constexpr std::array<Blend, 4> BLENDS{
    {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, NO_BLEND, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE}}};
/// Into a texture, pictures draw without blending or with alpha.
constexpr std::size_t BLENDS_INTO_TEXTURES = 3;

/// A picture's texture is of another format than a target's or a page of pieces', and the driver tells sides of a
/// power of two from others.
struct TextureKind {
    GLenum format;
    GLsizei width;
    GLsizei height;
};
enum Kind : std::uint8_t { WIDE_PICTURE, ODD_PICTURE, SQUARE_PICTURE, TARGET, PIECES_PAGE, SHADOWS_PAGE, KINDS };
/// Pictures come in every shape; targets have sides of powers of two; the pages of pieces and of their shadows are
/// grey with alpha, and alpha alone, 2048 pixels by fewer.
constexpr std::array<TextureKind, KINDS> TEXTURE_KINDS{{{GL_BGRA_EXT, 4, 3},
                                                        {GL_BGRA_EXT, 3, 3},
                                                        {GL_BGRA_EXT, 4, 4},
                                                        {GL_RGBA, 4, 4},
                                                        {GL_LUMINANCE_ALPHA, 4, 3},
                                                        {GL_ALPHA, 4, 3}}};
using Textures = std::array<Kind, 2>;
/// What a program of one texture draws from, and one of two: a picture or a target masked by a page of pieces, a
/// target masked by a picture, or two pictures. Into a target, only the first three of one and the second three of
/// two are drawn.
constexpr std::array<Textures, 5> ONE_TEXTURE{
    {{WIDE_PICTURE}, {ODD_PICTURE}, {SQUARE_PICTURE}, {TARGET}, {SHADOWS_PAGE}}};
constexpr std::array<Textures, 7> TWO_TEXTURES{{{WIDE_PICTURE, PIECES_PAGE},
                                                {SQUARE_PICTURE, PIECES_PAGE},
                                                {TARGET, PIECES_PAGE},
                                                {TARGET, WIDE_PICTURE},
                                                {TARGET, SQUARE_PICTURE},
                                                {WIDE_PICTURE, WIDE_PICTURE},
                                                {SQUARE_PICTURE, WIDE_PICTURE}}};
constexpr std::size_t INTO_TEXTURE_CHOICES = 3;

constexpr int VALUES_PER_VERTEX = 7;
/// Where each attribute begins within a vertex.
constexpr std::array<int, 3> ATTRIBUTE_OFFSETS{0, 3, 5};
constexpr std::array<int, 3> ATTRIBUTE_SIZES{3, 2, 2};

/// As `GlTexture` makes them.
GLuint makeTexture(const TextureKind& kind) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Enough for four bytes a pixel, the most of any kind.
    const std::vector<std::uint8_t> pixels(std::size_t{4} * kind.width * kind.height);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kind.format), kind.width, kind.height, 0, kind.format,
                 GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

struct WarmDraw {
    bool intoTexture;
    Blend blend;
    Textures textures;
};

/// The likeliest draws first.
std::vector<WarmDraw> drawsOf(const GlProgram& program) {
    const bool two = program.readsSampler(1);
    const std::span<const Textures> choices = two ? std::span<const Textures>(TWO_TEXTURES) : ONE_TEXTURE;
    std::vector<WarmDraw> draws;
    for (const auto& blend : BLENDS) {
        for (const auto& textures : choices) {
            draws.push_back({false, blend, textures});
        }
    }
    for (const auto& blend : std::span(BLENDS).first(BLENDS_INTO_TEXTURES)) {
        for (const auto& textures : choices.subspan(two ? INTO_TEXTURE_CHOICES : 0, INTO_TEXTURE_CHOICES)) {
            draws.push_back({true, blend, textures});
        }
    }
    return draws;
}

}  // namespace

ProgramWarmUp::~ProgramWarmUp() {
    release();
}

void ProgramWarmUp::add(const std::shared_ptr<const GlDevice>& device, const std::shared_ptr<const GlProgram>& program,
                        const std::string& shaders) {
    if (_device.lock() != device) {
        // The objects of a lost context went with it.
        _device = device;
        _programs.clear();
        _met.clear();
        _textures.clear();
        _framebuffer = 0;
        _next = 0;
    }
    if (_met.insert(shaders).second) {
        _programs.push_back(program);
    }
}

void ProgramWarmUp::run(std::chrono::steady_clock::duration time) {
    const auto device = _device.lock();
    if (!device || finished()) {
        return;
    }
    device->makeCurrent();
    const auto end = std::chrono::steady_clock::now() + time;
    do {
        drawNext();
    } while (!finished() && std::chrono::steady_clock::now() < end);
    if (finished()) {
        release();
    }
    // Every frame binds its own framebuffer, program, blending, textures and attributes.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ProgramWarmUp::start() {
    for (const TextureKind& kind : TEXTURE_KINDS) {
        _textures.push_back(makeTexture(kind));
    }
    _textures.push_back(makeTexture(TEXTURE_KINDS[TARGET]));
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures.back(), 0);
}

void ProgramWarmUp::drawNext() {
    const auto program = _programs.front().lock();
    if (!program) {
        _programs.pop_front();
        _next = 0;
        return;
    }
    if (_textures.empty()) {
        start();
    }
    const auto draws = drawsOf(*program);
    const auto [intoTexture, blend, textures] = draws.at(_next++);
    if (_next == draws.size()) {
        _programs.pop_front();
        _next = 0;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, intoTexture ? _framebuffer : 0);
    (blend == NO_BLEND ? glDisable : glEnable)(GL_BLEND);
    glBlendFunc(blend[0], blend[1]);
    for (GLuint sampler = 0; sampler < textures.size(); ++sampler) {
        glActiveTexture(GL_TEXTURE0 + sampler);
        glBindTexture(GL_TEXTURE_2D, _textures.at(textures.at(sampler)));
    }
    // All three corners at one point: a triangle that covers no pixel, so nothing is drawn, not even into the
    // window.
    static constexpr std::array<float, 3 * VALUES_PER_VERTEX> VERTICES{};
    static constexpr std::array<std::uint16_t, 3> INDICES{0, 1, 2};
    program->use(Draw::IDENTITY, {1, 1, 1, 1});
    for (GLuint i = 0; i < ATTRIBUTE_OFFSETS.size(); ++i) {
        if (program->readsAttribute(static_cast<int>(i))) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, ATTRIBUTE_SIZES.at(i), GL_FLOAT, GL_FALSE, VALUES_PER_VERTEX * sizeof(float),
                                  &VERTICES.at(ATTRIBUTE_OFFSETS.at(i)));
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    glDrawElements(GL_TRIANGLES, INDICES.size(), GL_UNSIGNED_SHORT, INDICES.data());
}

void ProgramWarmUp::release() {
    const auto device = _device.lock();
    if (!device || _textures.empty()) {
        return;
    }
    device->makeCurrent();
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    _textures.clear();
    _framebuffer = 0;
}

}  // namespace desktop
