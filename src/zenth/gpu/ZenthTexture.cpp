/*
 * Keeps a GPU texture together with the source it can be remade from. Each public constructor
 * records its source and then uploads, which passes the texture to the context manager, a friend
 * that can reach `create`. There `_source` picks the device call, so it has to change together
 * with the member that holds the data, as it does in `dispose` and `dropPicture`.
 */
#include "zenth/gpu/ZenthTexture.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

// The picture must not be null. Its size is read before the pointer is moved into `_bitmapdata`,
// which is declared, and so initialised, after the size.
ZenthTexture::ZenthTexture(ContextManager& context, std::shared_ptr<const core::Image> picture)
    : _context(context),
      _source(Source::Picture),
      _width(picture->width()),
      _height(picture->height()),
      _bitmapdata(std::move(picture)) {
    upload();
}

ZenthTexture::ZenthTexture(ContextManager& context, PictureDecoder decoder)
    : _context(context), _source(Source::Decoder), _decoder(std::move(decoder)) {
    upload();
}

ZenthTexture::ZenthTexture(ContextManager& context, ChannelDecoder decoder)
    : _context(context), _source(Source::Decoder), _channelDecoder(std::move(decoder)) {
    upload();
}

ZenthTexture::ZenthTexture(ContextManager& context, int width, int height)
    : _context(context), _source(Source::Empty), _width(width), _height(height) {
    upload();
}

ZenthTexture::ZenthTexture(ContextManager& context, core::Bytes atfBytes, int width, int height)
    : _context(context), _source(Source::Compressed), _width(width), _height(height), _atfBytes(std::move(atfBytes)) {
    upload();
}

// `_source` stays `None`, so `create` has nothing to remake this texture from.
ZenthTexture::ZenthTexture(ContextManager& context, std::unique_ptr<platform::GpuTexture> texture)
    : _context(context), _texture(std::move(texture)) {}

void ZenthTexture::upload() {
    _context.uploadTexture(*this);
}

// The width and height outlive this call, but every source goes, so the texture cannot be made
// again.
void ZenthTexture::dispose() {
    _disposed = true;
    _source = Source::None;
    _texture.reset();
    _bitmapdata.reset();
    _decoder = nullptr;
    _channelDecoder = nullptr;
    _atfBytes = core::Bytes();
    _cachePlace.cancel();
}

std::unique_ptr<platform::GpuTexture> ZenthTexture::create(platform::GpuContext& gpu) {
    switch (_source) {
        case Source::Picture:
            return gpu.createTexture(*_bitmapdata);
        case Source::Decoder:
            // The constructors set one decoder and leave the other empty. The decoded picture is a
            // temporary that is gone after the upload, so a later upload decodes again.
            return _decoder ? createFrom(gpu, _decoder()) : createFrom(gpu, _channelDecoder());
        case Source::Empty:
            return gpu.createEmptyTexture(_width, _height);
        case Source::Compressed:
            return gpu.createCompressedTexture(_atfBytes, _width, _height);
        case Source::None:
            break;
    }
    return nullptr;
}

template <typename Picture>
std::unique_ptr<platform::GpuTexture> ZenthTexture::createFrom(platform::GpuContext& gpu, const Picture& picture) {
    _width = picture.width();
    _height = picture.height();
    return gpu.createTexture(picture);
}

// The GPU texture stays, but can no longer be remade. Empty and compressed textures keep their
// source.
void ZenthTexture::dropPicture() {
    if (_source == Source::Picture || _source == Source::Decoder) {
        _source = Source::None;
        _decoder = nullptr;
        _channelDecoder = nullptr;
        _bitmapdata.reset();
    }
}

}  // namespace zenth
