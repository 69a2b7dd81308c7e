#pragma once

#include <functional>
#include <memory>

#include "core/Bytes.h"
#include "core/Handle.h"
#include "core/Image.h"
#include "platform/gpu/GpuContext.h"

namespace zenth {

class ContextManager;

/// Gives the same picture at every call.
using PictureDecoder = std::function<core::Image()>;
using ChannelDecoder = std::function<core::ChannelImage()>;

/// A GPU texture together with what it takes to make it again after a lost context. The context manager's factories
/// make them; the last owner's going releases one, as `dispose` does at once.
class ZenthTexture {
public:
    ZenthTexture(ContextManager& context, std::shared_ptr<const core::Image> picture);
    ZenthTexture(ContextManager& context, PictureDecoder decoder);
    ZenthTexture(ContextManager& context, ChannelDecoder decoder);
    /// An empty texture that can be drawn into.
    ZenthTexture(ContextManager& context, int width, int height);
    ZenthTexture(ContextManager& context, core::Bytes atfBytes, int width, int height);
    ZenthTexture(const ZenthTexture&) = delete;
    ZenthTexture& operator=(const ZenthTexture&) = delete;
    virtual ~ZenthTexture() = default;

    /// Null once released; what is drawn with it then draws nothing.
    [[nodiscard]] const platform::GpuTexture* texture() const { return _texture.get(); }
    /// The source picture, or null.
    [[nodiscard]] const std::shared_ptr<const core::Image>& bitmapdata() const { return _bitmapdata; }
    /// Whether it still keeps a picture, or a decoder of one, to be made from.
    [[nodiscard]] bool hasPicture() const { return _source == Source::Picture || _source == Source::Decoder; }
    /// With a decoder, the size is known from the first upload on.
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] bool uploaded() const { return _cachePlace.active(); }
    [[nodiscard]] bool disposed() const { return _disposed; }

    /// Makes the GPU texture anew. Does nothing for a texture that is disposed or has no source any more.
    void upload();
    void dispose();

protected:
    ZenthTexture(ContextManager& context, std::unique_ptr<platform::GpuTexture> texture);

private:
    friend class ContextManager;

    enum class Source { None, Picture, Decoder, Empty, Compressed };

    [[nodiscard]] std::unique_ptr<platform::GpuTexture> create(platform::GpuContext& gpu);
    template <typename Picture>
    std::unique_ptr<platform::GpuTexture> createFrom(platform::GpuContext& gpu, const Picture& picture);
    void dropPicture();

    ContextManager& _context;
    Source _source = Source::None;
    int _width = 0;
    int _height = 0;
    std::shared_ptr<const core::Image> _bitmapdata;
    PictureDecoder _decoder;
    ChannelDecoder _channelDecoder;
    core::Bytes _atfBytes;
    std::unique_ptr<platform::GpuTexture> _texture;
    core::Handle _cachePlace;
    bool _disposed = false;
};

/// Wraps a GPU texture that exists already. It is never uploaded or cached, so it does not survive a lost context.
class TZenthTexture final : public ZenthTexture {
public:
    TZenthTexture(ContextManager& context, std::unique_ptr<platform::GpuTexture> texture)
        : ZenthTexture(context, std::move(texture)) {}
};

}  // namespace zenth
