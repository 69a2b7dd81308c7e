#pragma once

#include "core/EventLoop.h"
#include "platform/ImageCodec.h"
#include "platform/display/Fonts.h"
#include "platform/gpu/GpuSurface.h"
#include "support/VirtualLoop.h"
#include "zenth/gpu/ContextManager.h"

namespace fuzz {

// Stand-ins for the other people's libraries that a target would otherwise spend its time in.

/// Every file is a small white picture.
class BlankImages final : public platform::ImageCodec {
public:
    [[nodiscard]] std::optional<platform::ImageHeader> readHeader(core::ByteView /*bytes*/) const override {
        return platform::ImageHeader{platform::ImageHeader::Kind::Png, 2, 2};
    }
    [[nodiscard]] std::optional<core::Image> decode(core::ByteView /*bytes*/,
                                                    const platform::ImageRequest& /*request*/) const override {
        return core::Image(2, 2, 0xFFFFFFFF);
    }
    [[nodiscard]] core::Bytes encodePng(const core::Image& /*image*/) const override { return {}; }
    [[nodiscard]] core::Bytes encodeJpeg(const core::Image& /*image*/, int /*quality*/) const override { return {}; }
};

/// Every byte is a square on one line.
class SquareFonts final : public platform::Fonts {
public:
    [[nodiscard]] core::Size measure(const platform::TextBlock& block) const override {
        return {block.format.size * static_cast<double>(block.text.size()), block.format.size};
    }
    [[nodiscard]] std::size_t indexAt(const platform::TextBlock& /*block*/, core::Point /*point*/) const override {
        return 0;
    }
    [[nodiscard]] core::Rect caretAt(const platform::TextBlock& block, std::size_t index) const override {
        return {block.format.size * static_cast<double>(index), 0, 0, block.format.size};
    }
    bool registerFont(core::ByteView /*file*/) override { return false; }
};

/// The engine while its GPU context is lost: meshes are built and textures kept, but nothing is uploaded.
class EngineWithoutGpu : public support::VirtualLoop {
    struct Surface final : platform::GpuSurface {
        void requestContext() override {}
        [[nodiscard]] platform::GpuContext* context() override { return nullptr; }
        void disposeContext() override {}
    };

    Surface _surface;
    zenth::EngineState _state;

public:
    EngineWithoutGpu() { _state.programs.init(context); }

    zenth::ContextManager context{_surface, _state, clock, log};
};

}  // namespace fuzz
