/*
 * Assembles shader sources from a shared vertex shader, shared fragment declarations and a short
 * body for each recipe. The named getters pass their recipe to request, which builds the program
 * the first time and returns the cached one afterwards. The recipes are constants whose addresses
 * serve as cache keys, and announce goes through the same recipes without building anything.
 */
#include "zenth/gpu/ProgramManager.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace zenth {
namespace {

// Stands in front of both shaders of a recipe, so that uv2 is either declared in both or in
// neither; a fragment shader that reads it needs a vertex shader that writes it.
constexpr std::string_view SECOND_UV = "#define SECOND_UV\n";

constexpr std::string_view VERTEX_SHADER = R"(
uniform mat4 matrix;
attribute vec3 attribute0;
attribute vec2 attribute1;
varying vec2 uv;
#ifdef SECOND_UV
attribute vec2 attribute2;
varying vec2 uv2;
#endif
void main() {
    gl_Position = matrix * vec4(attribute0, 1.0);
    uv = attribute1;
#ifdef SECOND_UV
    uv2 = attribute2;
#endif
}
)";

// Medium precision cannot address every texel of a large texture, nor carry the ripple's phase.
constexpr std::string_view FRAGMENT_DECLARATIONS = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D texture0;
uniform sampler2D texture1;
uniform vec4 constant;
varying vec2 uv;
#ifdef SECOND_UV
varying vec2 uv2;
#endif
)";

}  // namespace

struct ProgramManager::Recipe {
    std::string_view fragmentBody;
    std::string_view definitions;

    [[nodiscard]] std::string vertexShader() const { return fmt::format("{}{}", definitions, VERTEX_SHADER); }
    [[nodiscard]] std::string fragmentShader() const {
        // In the format string a doubled brace prints one brace and the inner pair takes the body,
        // giving void main() {body}.
        return fmt::format("{}{}void main() {{{}}}\n", definitions, FRAGMENT_DECLARATIONS, fragmentBody);
    }
};

namespace {

using Recipe = ProgramManager::Recipe;

constexpr Recipe TEXTURED{"gl_FragColor = texture2D(texture0, uv);"};
constexpr Recipe ALPHA_TEXTURED{"gl_FragColor = vec4(texture2D(texture0, uv).rgb, constant.a);"};
// With a texture alpha of 0.8 and a constant alpha of 0.5 this gives 0.4, where the replacing
// recipe above gives 0.5.
constexpr Recipe MULTIPLIED_ALPHA_TEXTURED{"gl_FragColor = texture2D(texture0, uv) * vec4(1.0, 1.0, 1.0, constant.a);"};
constexpr Recipe MULTIPLIED_COLOUR_TEXTURED{"gl_FragColor = texture2D(texture0, uv) * constant;"};
constexpr Recipe JIGSAW_TEXTURED{"gl_FragColor = texture2D(texture0, uv2) * texture2D(texture1, uv);", SECOND_UV};
// The map's red scales the number of waves, green the speed and blue the strength. Where blue is 0
// nothing shifts; where it is 1 the shift stays within size to either side.
constexpr Recipe RIPPLE_TEXTURED{R"(
        float time = constant.x, size = constant.y, waves = constant.z;
        vec3 map = texture2D(texture1, uv).rgb;
        float shift = sin(uv.y * waves * map.r + time * map.g) * size * map.b;
        gl_FragColor = texture2D(texture0, vec2(uv.x + shift, uv.y));
    )"};

/// The commonest first.
constexpr std::array RECIPES{&TEXTURED,        &JIGSAW_TEXTURED,          &ALPHA_TEXTURED, &MULTIPLIED_COLOUR_TEXTURED,
                             &RIPPLE_TEXTURED, &MULTIPLIED_ALPHA_TEXTURED};

}  // namespace

const ZenthProgram& ProgramManager::TexturedProgram() {
    return request(TEXTURED);
}

const ZenthProgram& ProgramManager::AlphaTexturedProgram() {
    return request(ALPHA_TEXTURED);
}

const ZenthProgram& ProgramManager::MultipliedAlphaTexturedProgram() {
    return request(MULTIPLIED_ALPHA_TEXTURED);
}

const ZenthProgram& ProgramManager::MultipliedColourTexturedProgram() {
    return request(MULTIPLIED_COLOUR_TEXTURED);
}

const ZenthProgram& ProgramManager::JigsawTexturedProgram() {
    return request(JIGSAW_TEXTURED);
}

const ZenthProgram& ProgramManager::RippleTexturedProgram() {
    return request(RIPPLE_TEXTURED);
}

void ProgramManager::announce(platform::GpuContext& gpu) {
    for (const Recipe* recipe : RECIPES) {
        // Uses the same source builders as request, so the announced texts equal those compiled
        // later.
        gpu.expectProgram(recipe->vertexShader(), recipe->fragmentShader());
    }
}

const ZenthProgram& ProgramManager::request(const Recipe& recipe) {
    if (!_context) {
        throw std::logic_error("Please call ProgramManager.init() first");
    }
    // A map reference stays valid when other entries are added. The slot is filled after the
    // upload, so if building throws it stays null and the next request tries again.
    auto& program = _programs[&recipe];
    if (!program) {
        auto built = std::make_unique<ZenthProgram>(*_context, recipe.vertexShader(), recipe.fragmentShader());
        built->upload();
        program = std::move(built);
    }
    return *program;
}

}  // namespace zenth
