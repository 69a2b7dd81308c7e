#pragma once

#include <cstdint>
#include <memory>

#include "core/Bytes.h"
#include "core/Image.h"
#include "desktop/gpu/GlDevice.h"

namespace desktop {

/// Its first row is the picture's top one. It may outlive its device, but can then only be destroyed.
class GlTexture {
public:
    using Device = std::shared_ptr<const GlDevice>;

    /// These throw `platform::GpuError` for what the device refuses. The texture holds `share` while it lives.
    static std::shared_ptr<GlTexture> fromImage(const Device& device, const core::Image& image,
                                                std::shared_ptr<const core::PixelLease> share = nullptr);
    /// Held as the device's own alpha and grey-alpha textures, at a byte a channel.
    static std::shared_ptr<GlTexture> fromChannels(const Device& device, const core::ChannelImage& image);
    static std::shared_ptr<GlTexture> fromEtc1(const Device& device, core::ByteView blocks, int width, int height);
    /// Transparent, and the only kind that can be drawn into, read or copied.
    static std::shared_ptr<GlTexture> target(const Device& device, int width, int height);
    /// A target laid out as the window is, which `copyToWindow` takes there whole, as it is.
    static std::shared_ptr<GlTexture> likeWindow(const Device& device, int width, int height);

    /// A texture without storage, for the factories.
    GlTexture(const Device& device, int width, int height);
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] bool isTarget() const { return _framebuffer != 0; }
    /// Changes whenever the pixels may have.
    [[nodiscard]] std::uint64_t revision() const { return _revision; }

    void bind(int sampler) const;
    /// Sends the device's drawing into this texture.
    void beginDrawing();
    void replace(int x, int y, const core::Image& patch);
    [[nodiscard]] std::shared_ptr<GlTexture> copy() const;
    [[nodiscard]] core::Image readOpaque() const;
    /// Copies a target of the window's size into the window's back buffer, or gives false where the device cannot.
    bool copyToWindow() const;

private:
    static std::shared_ptr<GlTexture> target(const Device& device, int width, int height, unsigned format);
    void bindFramebuffer() const;

    std::weak_ptr<const GlDevice> _device;
    int _width;
    int _height;
    unsigned _name = 0;
    unsigned _framebuffer = 0;
    std::uint64_t _revision = 0;
    std::shared_ptr<const core::PixelLease> _share;
};

}  // namespace desktop
