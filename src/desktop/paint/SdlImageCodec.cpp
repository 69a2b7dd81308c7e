#include "desktop/paint/SdlImageCodec.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include <SDL_image.h>

#include "desktop/paint/DecoderHeaders.h"
#include "desktop/paint/SdlSurface.h"

namespace desktop {
namespace {

/// The most pixels of any one picture, 128 MiB decoded: twice what the game lets the pictures of a whole pack hold.
constexpr std::size_t MAX_PIXELS = std::size_t{8192} * 4096;

bool isReasonable(const platform::ImageHeader& header) {
    return header.width <= core::Image::MAX_SIDE && header.height <= core::Image::MAX_SIDE &&
           header.pixels() <= MAX_PIXELS;
}

core::Bytes encode(const core::Image& image, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    core::Bytes bytes;
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &bytes;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        auto& written = *static_cast<core::Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        written.insert(written.end(), first, first + size * count);
        return count;
    };
    const auto surface = toSurface(image);
    if (!surface || save(surface.get(), &sink) != 0) {
        throw std::runtime_error("The picture cannot be encoded");
    }
    return bytes;
}

}  // namespace

std::optional<platform::ImageHeader> SdlImageCodec::readHeader(core::ByteView bytes) const {
    auto header = readPngHeader(bytes);
    return header ? header : readJpegHeader(bytes);
}

std::optional<core::Image> SdlImageCodec::decode(core::ByteView bytes) const {
    const auto header = readHeader(bytes);
    if (!header || !isReasonable(*header)) {
        return std::nullopt;
    }
    const Owned<SDL_RWops, SDL_RWclose> source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const auto load = header->kind == platform::ImageHeader::Kind::Png ? IMG_LoadPNG_RW : IMG_LoadJPG_RW;
    const SdlSurface surface(load(source.get()));
    // The same library read the header, so the two agree; should they ever not, the picture is not trusted.
    const bool asDeclared =
        surface && std::cmp_equal(surface->w, header->width) && std::cmp_equal(surface->h, header->height);
    return asDeclared ? std::optional(toImage(*surface)) : std::nullopt;
}

core::Bytes SdlImageCodec::encodePng(const core::Image& image) const {
    return encode(image, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

core::Bytes SdlImageCodec::encodeJpeg(const core::Image& image, int quality) const {
    return encode(image,
                  [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

}  // namespace desktop
