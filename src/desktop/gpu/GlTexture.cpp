/*
 * Makes textures from images, channel data, ETC1 blocks or nothing, the last with a framebuffer so
 * that they can be drawn into. Every factory relies on the constructor, which makes the device
 * current and leaves the new texture bound for the upload. The revision goes up with each change
 * made through beginDrawing or replace, which lets others tell whether the contents are still
 * those they knew. Apart from destruction, the methods need the device to be alive.
 */
#include "desktop/gpu/GlTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "platform/gpu/GpuContext.h"

namespace desktop {
namespace {

/// From the bytes R, G, B, A, the one order that every device can read back.
core::Pixel opaquePixel(std::uint32_t abgr) {
    // Swaps red and blue and drops the alpha: pure blue arrives as 0x00FF0000 and becomes
    // 0xFF0000FF.
    return 0xFF000000U | (abgr & 0xFFU) << 16U | (abgr & 0xFF00U) | (abgr >> 16U & 0xFFU);
}

}  // namespace

std::shared_ptr<GlTexture> GlTexture::fromImage(const Device& device, const core::Image& image,
                                                std::shared_ptr<const core::PixelLease> share) {
    auto texture = std::make_shared<GlTexture>(device, image.width(), image.height());
    // The texture owns the share before the upload, so a failed upload lets go of it together with
    // the texture.
    texture->_share = std::move(share);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, image.width(), image.height(), 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    device->checkErrors("uploading a texture");
    return texture;
}

std::shared_ptr<GlTexture> GlTexture::fromChannels(const Device& device, const core::ChannelImage& image) {
    auto texture = std::make_shared<GlTexture>(device, image.width(), image.height());
    // Alpha alone takes one byte per pixel, luminance with alpha two. A row of three alpha pixels
    // is thus 3 bytes long, where GL's default alignment would step by 4.
    const GLenum format = image.channels() == core::ChannelImage::Channels::Alpha ? GL_ALPHA : GL_LUMINANCE_ALPHA;
    // Rows of an odd number of bytes follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width(), image.height(), 0, format,
                 GL_UNSIGNED_BYTE, image.bytes().data());
    // The setting belongs to the context, so GL's default is put back for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    device->checkErrors("uploading a texture");
    return texture;
}

std::shared_ptr<GlTexture> GlTexture::fromEtc1(const Device& device, core::ByteView blocks, int width, int height) {
    // Asked before the texture is made, so that a driver without the format costs nothing more.
    if (!device->supports("GL_OES_compressed_ETC1_RGB8_texture")) {
        throw platform::GpuError("The driver has no ETC1 textures");
    }
    auto texture = std::make_shared<GlTexture>(device, width, height);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width, height, 0, static_cast<GLsizei>(blocks.size()),
                           blocks.data());
    device->checkErrors("uploading a compressed texture");
    return texture;
}

std::shared_ptr<GlTexture> GlTexture::target(const Device& device, int width, int height) {
    return target(device, width, height, GL_RGBA);
}

// Windows hold their pixels as BGRA, and a copy between equal layouts is a plain copy of memory.
std::shared_ptr<GlTexture> GlTexture::likeWindow(const Device& device, int width, int height) {
    return target(device, width, height, GL_BGRA_EXT);
}

std::shared_ptr<GlTexture> GlTexture::target(const Device& device, int width, int height, unsigned format) {
    auto texture = std::make_shared<GlTexture>(device, width, height);
    // Without pixels GL only reserves the storage and leaves its contents undefined, hence the
    // clear to transparent below.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &texture->_framebuffer);
    texture->bindFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->_name, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    device->checkErrors("making a render target");
    return texture;
}

GlTexture::GlTexture(const Device& device, int width, int height) : _device(device), _width(width), _height(height) {
    device->makeCurrent();
    // The limit depends on the driver and can only be asked for with the context current.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // Throwing before a name is generated leaves nothing to delete, as the destructor will not
    // run.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        throw platform::GpuError(fmt::format("A texture cannot be {}x{}", width, height));
    }
    glGenTextures(1, &_name);
    bind(0);
    // GL's default filter expects mipmaps, and without them the texture would count as incomplete.
    // ES 2 also demands clamping for sides that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    if (const auto device = _device.lock()) {
        device->makeCurrent();
        // GL ignores the name 0, so a texture without a framebuffer needs no case of its own.
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_name);
        device->noteTextureDeleted();
    }
}

void GlTexture::bind(int sampler) const {
    // The unit stays active afterwards, so later texture calls act on this texture until another
    // is bound.
    glActiveTexture(GL_TEXTURE0 + sampler);
    glBindTexture(GL_TEXTURE_2D, _name);
}

void GlTexture::beginDrawing() {
    bindFramebuffer();
    // Counted when drawing begins, whatever is drawn, so a recorded revision no longer matches
    // from here on.
    ++_revision;
}

// The patch must lie inside the texture, or GL reports an error and changes nothing. Its format
// has to match the texture's, as it does for those made by fromImage and likeWindow.
void GlTexture::replace(int x, int y, const core::Image& patch) {
    _device.lock()->makeCurrent();
    bind(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width(), patch.height(), GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                    patch.pixels().data());
    ++_revision;
}

std::shared_ptr<GlTexture> GlTexture::copy() const {
    auto twin = target(_device.lock(), _width, _height);
    // Making the twin left its framebuffer bound, so this one has to be bound again before
    // copying. The texture needs a framebuffer of its own, since 0 would mean the window's.
    bindFramebuffer();
    twin->bind(0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _width, _height);
    return twin;
}

core::Image GlTexture::readOpaque() const {
    core::Image image(_width, _height);
    bindFramebuffer();
    // The rows stay in GL's order, unlike in GlDevice::readBackBuffer, which turns them over. The
    // raw bytes land in the image itself and are converted in place.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    for (auto& pixel : image.pixels()) {
        pixel = opaquePixel(pixel);
    }
    return image;
}

bool GlTexture::copyToWindow() const {
    const auto device = _device.lock();
    const auto blit = device->framebufferBlit();
    // False means that nothing was copied, and the caller has to show the texture in another way.
    if (!blit) {
        return false;
    }
    device->makeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles are the same, so pixels are copied one to one, neither scaled nor flipped.
    blit(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlTexture::bindFramebuffer() const {
    // Framebuffer bindings belong to a context, so the right one has to be current first.
    _device.lock()->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

}  // namespace desktop
