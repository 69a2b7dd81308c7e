/*
 * Compiles and links a pair of shaders, then asks the linked program which of the fixed input
 * names it really uses. Those answers are kept, so that callers can tell which attributes,
 * samplers and constant matter to a draw. Each use afterwards sets only the matrix and the
 * constant.
 */
#include "desktop/gpu/GlProgram.h"

#include <string>

#include <GLES2/gl2.h>

namespace desktop {
namespace {

// An attribute's place in this list is its GL location, and a sampler's place is its texture unit.
constexpr std::array ATTRIBUTE_NAMES{"attribute0", "attribute1", "attribute2"};
constexpr std::array SAMPLER_NAMES{"texture0", "texture1"};

std::string infoLog(GLuint object, decltype(glGetShaderInfoLog) getLog) {
    // GL writes at most 1023 characters and a terminator, so longer logs are cut. The zeros make
    // the text empty if nothing is written.
    std::array<char, 1024> text{};
    getLog(object, text.size(), nullptr, text.data());
    return text.data();
}

/// Gives the compiler's messages.
std::string attachShader(GLuint program, GLenum kind, std::string_view source) {
    const auto shader = glCreateShader(kind);
    const auto* text = source.empty() ? "" : source.data();
    // The length is passed because a string view need not end in a zero.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    glAttachShader(program, shader);
    auto messages = infoLog(shader, glGetShaderInfoLog);
    // GL only marks the shader here. It goes away with the program it is attached to.
    glDeleteShader(shader);
    return messages;
}

GLuint link(std::string_view vertexShader, std::string_view fragmentShader) {
    const auto program = glCreateProgram();
    auto messages = attachShader(program, GL_VERTEX_SHADER, vertexShader);
    messages += attachShader(program, GL_FRAGMENT_SHADER, fragmentShader);
    for (GLuint i = 0; i < ATTRIBUTE_NAMES.size(); ++i) {
        // Locations take effect at linking, so they have to be bound before it.
        glBindAttribLocation(program, i, ATTRIBUTE_NAMES[i]);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Compiling is not checked by itself: a shader that failed to compile makes the link fail, and
    // its messages are already collected.
    if (linked == GL_FALSE) {
        messages += infoLog(program, glGetProgramInfoLog);
        glDeleteProgram(program);
        throw platform::GpuError("Bad shader program: " + messages);
    }
    return program;
}

platform::GpuMatrix byColumns(const platform::GpuMatrix& byRows) {
    platform::GpuMatrix result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // ES 2 cannot transpose on upload, so it is done here: result 1 comes from place 4, and
        // result 4 from place 1.
        result[i] = byRows[i % 4 * 4 + i / 4];
    }
    return result;
}

}  // namespace

GlProgram::GlProgram(const std::shared_ptr<const GlDevice>& device, std::string_view vertexShader,
                     std::string_view fragmentShader)
    : _device(device) {
    device->makeCurrent();
    _name = link(vertexShader, fragmentShader);
    findInputs();
}

GlProgram::~GlProgram() {
    // Without the device its context is gone, and the program went with it.
    if (const auto device = _device.lock()) {
        device->makeCurrent();
        glDeleteProgram(_name);
    }
}

// The device must already be current, as this does not see to it.
void GlProgram::use(const platform::GpuMatrix& matrix, const platform::GpuVector& constant) const {
    glUseProgram(_name);
    glUniformMatrix4fv(_matrix, 1, GL_FALSE, byColumns(matrix).data());
    glUniform4fv(_constant, 1, constant.data());
}

void GlProgram::findInputs() {
    // Setting a uniform acts on the program in use. The samplers' units stay with the program, so
    // they are set just this once.
    glUseProgram(_name);
    _matrix = glGetUniformLocation(_name, "matrix");
    _constant = glGetUniformLocation(_name, "constant");
    for (std::size_t i = 0; i < ATTRIBUTE_NAMES.size(); ++i) {
        _readsAttribute[i] = glGetAttribLocation(_name, ATTRIBUTE_NAMES[i]) >= 0;
    }
    for (std::size_t i = 0; i < SAMPLER_NAMES.size(); ++i) {
        const auto location = glGetUniformLocation(_name, SAMPLER_NAMES[i]);
        _readsSampler[i] = location >= 0;
        // GL ignores location -1, so an unused sampler needs no check.
        glUniform1i(location, static_cast<GLint>(i));
    }
}

}  // namespace desktop
