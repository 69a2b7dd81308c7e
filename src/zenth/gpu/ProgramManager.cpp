#include "zenth/gpu/ProgramManager.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace zenth {
namespace {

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
};

const ZenthProgram& ProgramManager::TexturedProgram() {
    static constexpr Recipe RECIPE{"gl_FragColor = texture2D(texture0, uv);"};
    return request(RECIPE);
}

const ZenthProgram& ProgramManager::AlphaTexturedProgram() {
    static constexpr Recipe RECIPE{"gl_FragColor = vec4(texture2D(texture0, uv).rgb, constant.a);"};
    return request(RECIPE);
}

const ZenthProgram& ProgramManager::MultipliedAlphaTexturedProgram() {
    static constexpr Recipe RECIPE{"gl_FragColor = texture2D(texture0, uv) * vec4(1.0, 1.0, 1.0, constant.a);"};
    return request(RECIPE);
}

const ZenthProgram& ProgramManager::MultipliedColourTexturedProgram() {
    static constexpr Recipe RECIPE{"gl_FragColor = texture2D(texture0, uv) * constant;"};
    return request(RECIPE);
}

const ZenthProgram& ProgramManager::JigsawTexturedProgram() {
    static constexpr Recipe RECIPE{"gl_FragColor = texture2D(texture0, uv2) * texture2D(texture1, uv);", SECOND_UV};
    return request(RECIPE);
}

const ZenthProgram& ProgramManager::RippleTexturedProgram() {
    static constexpr Recipe RECIPE{R"(
        float time = constant.x, size = constant.y, waves = constant.z;
        vec3 map = texture2D(texture1, uv).rgb;
        float shift = sin(uv.y * waves * map.r + time * map.g) * size * map.b;
        gl_FragColor = texture2D(texture0, vec2(uv.x + shift, uv.y));
    )"};
    return request(RECIPE);
}

void ProgramManager::buildAll() {
    for (const auto accessor :
         {&ProgramManager::TexturedProgram, &ProgramManager::JigsawTexturedProgram,
          &ProgramManager::AlphaTexturedProgram, &ProgramManager::MultipliedColourTexturedProgram,
          &ProgramManager::RippleTexturedProgram, &ProgramManager::MultipliedAlphaTexturedProgram}) {
        (this->*accessor)();
    }
}

const ZenthProgram& ProgramManager::request(const Recipe& recipe) {
    if (!_context) {
        throw std::logic_error("Please call ProgramManager.init() first");
    }
    auto& program = _programs[&recipe];
    if (!program) {
        auto built = std::make_unique<ZenthProgram>(
            *_context, fmt::format("{}{}", recipe.definitions, VERTEX_SHADER),
            fmt::format("{}{}void main() {{{}}}\n", recipe.definitions, FRAGMENT_DECLARATIONS, recipe.fragmentBody));
        built->upload();
        program = std::move(built);
    }
    return *program;
}

}  // namespace zenth
