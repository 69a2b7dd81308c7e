#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "desktop/gpu/GlDevice.h"
#include "platform/gpu/GpuContext.h"

namespace desktop {

/// Shaders with the inputs that `platform::GpuContext::createProgram` names. It may outlive its device, but can then
/// only be destroyed.
class GlProgram {
public:
    /// Throws `platform::GpuError` with the compiler's complaint.
    GlProgram(const std::shared_ptr<const GlDevice>& device, std::string_view vertexShader,
              std::string_view fragmentShader);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    [[nodiscard]] bool readsAttribute(int attribute) const { return _readsAttribute.at(attribute); }
    [[nodiscard]] bool readsSampler(int sampler) const { return _readsSampler.at(sampler); }
    [[nodiscard]] bool readsConstant() const { return _constant >= 0; }

    void use(const platform::GpuMatrix& matrix, const platform::GpuVector& constant) const;

private:
    void findInputs();

    std::weak_ptr<const GlDevice> _device;
    unsigned _name = 0;
    int _matrix = -1;
    int _constant = -1;
    std::array<bool, platform::GpuContext::VERTEX_ATTRIBUTES> _readsAttribute{};
    std::array<bool, platform::GpuContext::SAMPLERS> _readsSampler{};
};

}  // namespace desktop
