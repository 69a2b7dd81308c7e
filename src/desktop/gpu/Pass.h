#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "desktop/gpu/GlProgram.h"
#include "desktop/gpu/GlTexture.h"
#include "platform/gpu/GpuContext.h"

namespace desktop {

/// The fixed contents of a vertex or index buffer. They stay in main memory, from where GL streams them: most meshes
/// of a 2D game are small and short-lived, and this way a rebuilt one can be recognised as the same.
template <class T>
class SharedValues {
public:
    SharedValues() = default;
    explicit SharedValues(std::span<const T> values)
        : _values(std::make_shared<const std::vector<T>>(values.begin(), values.end())) {}

    [[nodiscard]] std::span<const T> view() const { return _values ? *_values : std::span<const T>(); }

    bool operator==(const SharedValues& other) const {
        const auto mine = view();
        const auto theirs = other.view();
        return _values == other._values ||
               (mine.size() == theirs.size() && std::memcmp(mine.data(), theirs.data(), mine.size_bytes()) == 0);
    }

private:
    std::shared_ptr<const std::vector<T>> _values;
};

/// One draw call with all that it reads, so that equal draws give equal pixels.
struct Draw {
    struct Sampler {
        std::shared_ptr<const GlTexture> texture;
        std::uint64_t revision = 0;

        bool operator==(const Sampler&) const = default;
    };

    /// Unused while `count` is 0.
    struct Attribute {
        int stride = 0;
        int offset = 0;
        int count = 0;
        SharedValues<float> vertices;

        bool operator==(const Attribute&) const = default;
    };

    struct Blend {
        platform::BlendFactor source = platform::BlendFactor::One;
        platform::BlendFactor destination = platform::BlendFactor::Zero;

        bool operator==(const Blend&) const = default;
    };

    static constexpr platform::GpuMatrix IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    std::shared_ptr<const GlProgram> program;
    platform::GpuMatrix matrix = IDENTITY;
    platform::GpuVector constant{};
    Blend blend;
    std::array<Sampler, platform::GpuContext::SAMPLERS> samplers;
    std::array<Attribute, platform::GpuContext::VERTEX_ATTRIBUTES> attributes;
    SharedValues<std::uint16_t> indices;

    bool operator==(const Draw&) const = default;
};

/// What is drawn into one target in one go.
struct Pass {
    std::optional<platform::GpuVector> clearColour;
    std::vector<Draw> draws;

    [[nodiscard]] bool empty() const { return !clearColour && draws.empty(); }
    /// Whether running it a second time would leave the target as it is.
    [[nodiscard]] bool idempotent() const;

    bool operator==(const Pass&) const = default;
};

/// Where passes are run: a window, or a texture, which GL sees upside down.
class Canvas {
public:
    /// Only the newest canvas of a device may be drawn on.
    Canvas(const GlDevice& device, core::Size windowSize);
    /// Drawn `likeTheWindow`, the texture's rows are the window's, bottom first.
    explicit Canvas(GlTexture& target, bool likeTheWindow = false);

    [[nodiscard]] core::Rect bounds() const { return _bounds; }
    /// Keeps what is run from touching the pixels outside `area`, which is in whole pixels from the top-left corner.
    void clipTo(const core::Rect& area) { _clip = area.intersected(_bounds); }
    void run(const Pass& pass) const { run(pass, _bounds); }
    /// Clip space is stretched over `area`, which is in pixels from the top-left corner.
    void run(const Pass& pass, const core::Rect& area) const;

private:
    /// Confines GL's drawing to `area`, or lets it draw anywhere.
    void scissor(const core::Rect& area) const;
    /// GL counts rows from the bottom of the window, and from the top of a texture, which is drawn upside down.
    [[nodiscard]] int bottomOf(const core::Rect& area) const;

    core::Rect _bounds;
    core::Rect _clip;
    bool _upsideDown;
};

}  // namespace desktop
