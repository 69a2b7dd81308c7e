#pragma once

#include <array>
#include <memory>
#include <optional>

#include "desktop/gpu/Pass.h"

namespace desktop {

class Bindings;

/// What a context hands out: its contents, tied to the bindings of the context that made it.
template <class Interface, class Contents>
class Resource final : public Interface {
public:
    Resource(std::shared_ptr<Bindings> owner, Contents value) : contents(std::move(value)), _owner(std::move(owner)) {}
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    ~Resource() override;

    /// Null for a resource that is null or was made for other bindings.
    static const Resource* of(const Interface* resource, const Bindings& bindings) {
        const auto* own = static_cast<const Resource*>(resource);
        return own && own->_owner.get() == &bindings ? own : nullptr;
    }

    const Contents contents;

private:
    std::shared_ptr<Bindings> _owner;
};

struct Vertices {
    SharedValues<float> values;
    int stride = 0;
};

struct Indices {
    SharedValues<std::uint16_t> values;
    std::size_t highest = 0;
};

using TextureResource = Resource<platform::GpuTexture, std::shared_ptr<GlTexture>>;
using ProgramResource = Resource<platform::GpuProgram, std::shared_ptr<const GlProgram>>;
using VertexResource = Resource<platform::GpuVertexBuffer, Vertices>;
using IndexResource = Resource<platform::GpuIndexBuffer, Indices>;

/// The state that the next draw uses. A resource that is released leaves it.
class Bindings {
public:
    struct Attribute {
        const VertexResource* buffer = nullptr;
        int offset = 0;
        int count = 0;
    };

    void unbind(const platform::GpuResource* resource);
    /// Nothing when something that the program reads is missing or too short.
    [[nodiscard]] std::optional<Draw> draw(const Indices& indices) const;

    const ProgramResource* program = nullptr;
    std::array<const TextureResource*, platform::GpuContext::SAMPLERS> textures{};
    std::array<Attribute, platform::GpuContext::VERTEX_ATTRIBUTES> attributes;
    platform::GpuMatrix matrix = Draw::IDENTITY;
    platform::GpuVector constant{};
    Draw::Blend blend;

private:
    [[nodiscard]] bool addSamplers(Draw& draw) const;
    [[nodiscard]] bool addAttributes(Draw& draw, std::size_t highestIndex) const;
};

template <class Interface, class Contents>
Resource<Interface, Contents>::~Resource() {
    _owner->unbind(this);
}

}  // namespace desktop
