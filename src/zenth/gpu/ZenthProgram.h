#pragma once

#include <memory>
#include <string>

#include "core/Handle.h"
#include "platform/gpu/GpuContext.h"

namespace zenth {

class ContextManager;

/// A GPU program together with its shaders' texts.
class ZenthProgram {
public:
    ZenthProgram(ContextManager& context, std::string vertexShader, std::string fragmentShader)
        : _context(context), _vertexShader(std::move(vertexShader)), _fragmentShader(std::move(fragmentShader)) {}
    ZenthProgram(const ZenthProgram&) = delete;
    ZenthProgram& operator=(const ZenthProgram&) = delete;

    [[nodiscard]] const platform::GpuProgram* program() const { return _program.get(); }

    void upload();
    /// Releases the GPU program, but keeps its place in the cache.
    void dispose() { _program.reset(); }

private:
    friend class ContextManager;

    ContextManager& _context;
    std::string _vertexShader;
    std::string _fragmentShader;
    std::unique_ptr<platform::GpuProgram> _program;
    core::Handle _cachePlace;
};

}  // namespace zenth
