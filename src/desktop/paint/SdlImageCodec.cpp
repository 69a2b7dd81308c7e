#include "desktop/paint/SdlImageCodec.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <SDL_image.h>

#include "core/Text.h"
#include "desktop/paint/SdlSurface.h"

namespace desktop {
namespace {

constexpr std::size_t MAX_PIXELS = std::size_t{8192} * 4096;

struct Header {
    SDL_Surface* (*load)(SDL_RWops*);
    std::size_t width;
    std::size_t height;

    [[nodiscard]] bool reasonable() const {
        return width <= core::Image::MAX_SIDE && height <= core::Image::MAX_SIDE && width * height <= MAX_PIXELS;
    }
};

std::size_t bigEndian(core::ByteView bytes, std::size_t offset, std::size_t length) {
    std::size_t number = 0;
    for (const auto byte : bytes.subspan(offset, length)) {
        number = number << 8U | byte;
    }
    return number;
}

std::optional<Header> pngHeader(core::ByteView bytes) {
    constexpr std::string_view START("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    if (!core::asText(bytes).starts_with(START) || bytes.size() < START.size() + 8) {
        return std::nullopt;
    }
    return Header{IMG_LoadPNG_RW, bigEndian(bytes, START.size(), 4), bigEndian(bytes, START.size() + 4, 4)};
}

bool startsFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// Also insists on the end marker, since the decoder would make up the rest of a file that was cut short.
std::optional<Header> jpegHeader(core::ByteView bytes) {
    constexpr std::uint8_t MARKER_PREFIX = 0xFF;
    constexpr std::size_t FRAME_HEADER_BYTES = 9;
    if (!core::asText(bytes).starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    for (std::size_t at = 2; at + FRAME_HEADER_BYTES <= bytes.size() && bytes[at] == MARKER_PREFIX;) {
        if (startsFrame(bytes[at + 1]) && core::contains(core::asText(bytes.subspan(at)), "\xFF\xD9")) {
            return Header{IMG_LoadJPG_RW, bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        at += bytes[at + 1] == MARKER_PREFIX ? 1 : 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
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

std::optional<core::Image> SdlImageCodec::decode(core::ByteView bytes) const {
    auto header = pngHeader(bytes);
    header = header ? header : jpegHeader(bytes);
    if (!header || !header->reasonable()) {
        return std::nullopt;
    }
    const Owned<SDL_RWops, SDL_RWclose> source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const SdlSurface surface(header->load(source.get()));
    return surface ? std::optional(toImage(*surface)) : std::nullopt;
}

core::Bytes SdlImageCodec::encodePng(const core::Image& image) const {
    return encode(image, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

core::Bytes SdlImageCodec::encodeJpeg(const core::Image& image, int quality) const {
    return encode(image,
                  [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

}  // namespace desktop
