/*
 * Turns picture files into images and images into PNG or JPEG bytes. Decoding settles the final
 * size before it allocates pixels: the reader first reduces by its own steps, and a whole factor
 * then averages down what is still too large. The pixels are reserved from the budget first, and
 * what the budget then has available bounds the library's working memory. A failure while decoding
 * gives nothing, whereas a failure while encoding throws.
 */
#include "desktop/paint/SdlImageCodec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include "desktop/paint/PictureReader.h"
#include "desktop/paint/SdlSurface.h"
#include "platform/PictureBudget.h"

namespace desktop {
namespace {

/// The most pixels of any one picture, 128 MiB decoded: twice what the game lets the pictures of a whole pack hold.
constexpr std::size_t MAX_PIXELS = std::size_t{8192} * 4096;

bool isReasonable(const platform::ImageHeader& header) {
    return header.width <= core::Image::MAX_SIDE && header.height <= core::Image::MAX_SIDE &&
           header.pixels() <= MAX_PIXELS;
}

/// A side of `largest`, in whole pixels; no bound where none is given.
std::size_t boundOf(const std::optional<core::Size>& largest, double core::Size::* side) {
    constexpr auto NONE = std::numeric_limits<std::size_t>::max();
    // At least 1, because the bound becomes a divisor; a side of 99.2 gives 100.
    return largest ? static_cast<std::size_t>(std::max(std::ceil((*largest).*side), 1.0)) : NONE;
}

// For example, 1000 by 300 is (1000 + 299) / 300 = 4, where plain division would give 3 and leave
// the side too long.
int divideRoundingUp(std::size_t value, std::size_t divisor) {
    return static_cast<int>((value + divisor - 1) / divisor);
}

/// The least whole factor that brings `side` within `largest`.
int factorWithin(int side, std::size_t largest) {
    const auto length = static_cast<std::size_t>(side);
    // The comparison comes first so that the unbounded maximum never reaches the rounding sum,
    // which would wrap around.
    return length <= largest ? 1 : divideRoundingUp(length, largest);
}

core::Bytes encode(const core::Image& image, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    core::Bytes bytes;
    SDL_RWops sink{};
    // The stream has only a write function, which appends to `bytes`, so `save` must write from
    // front to back and must neither seek in the stream nor close it.
    sink.hidden.unknown.data1 = &bytes;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        auto& written = *static_cast<core::Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        written.insert(written.end(), first, first + size * count);
        return count;
    };
    const auto surface = toSurface(image);
    // An empty image has no surface, so it ends here too.
    if (!surface || save(surface.get(), &sink) != 0) {
        throw std::runtime_error("The picture cannot be encoded");
    }
    return bytes;
}

// With a factor of 1 the rows go straight into the image, whose width is then `rowWidth`.
// Otherwise one buffer serves for every row, and only the averages reach the image.
bool readRows(PictureReader& reader, core::Image& image, int factor, int rowWidth, int rows) {
    if (factor == 1) {
        for (int y = 0; y < rows; ++y) {
            if (!reader.readRow(image.row(y))) {
                return false;
            }
        }
        return true;
    }
    std::vector<core::Pixel> row(rowWidth);
    Reduction reduction(image, factor, rowWidth);
    for (int y = 0; y < rows; ++y) {
        if (!reader.readRow(row)) {
            return false;
        }
        reduction.add(row);
    }
    reduction.finish();
    return true;
}

}  // namespace

std::optional<platform::ImageHeader> SdlImageCodec::readHeader(core::ByteView bytes) const {
    auto header = readPngHeader(bytes);
    return header ? header : readJpegHeader(bytes);
}

std::optional<core::Image> SdlImageCodec::decode(core::ByteView bytes, const platform::ImageRequest& request) const {
    const auto header = readHeader(bytes);
    // The limits are checked on the header alone, before a reader is opened.
    const auto reader = header && isReasonable(*header) ? PictureReader::open(bytes, *header) : nullptr;
    if (!reader) {
        return std::nullopt;
    }
    const auto largestWidth = boundOf(request.largest, &core::Size::width);
    const auto largestHeight = boundOf(request.largest, &core::Size::height);
    const auto [rowWidth, rows] = reader->reduceWithin(largestWidth, largestHeight);
    // The larger factor serves both sides, which keeps the proportions. Rows of 1000 x 600 within
    // 300 x 300 need 4 and 2, so 4 is taken and the image is 250 x 150.
    const int factor = std::max(factorWithin(rowWidth, largestWidth), factorWithin(rows, largestHeight));
    const int width = divideRoundingUp(rowWidth, factor);
    const int height = divideRoundingUp(rows, factor);
    auto lease = _budget.reserve(static_cast<std::size_t>(width) * height, request.what);
    if (!lease) {
        return std::nullopt;
    }
    core::Image image(width, height);
    // The image takes over the reservation, which must outlast this call along with the pixels.
    image.hold(std::move(lease));
    // Asked only after the image's own reservation; the budget counts pixels and the library
    // bytes.
    const std::size_t working = _budget.available() * sizeof(core::Pixel);
    switch (reader->start(working)) {
        case PictureReader::Start::NeedsMoreMemory:
            _budget.refuseWorkingMemory(request.what, working);
            return std::nullopt;
        case PictureReader::Start::Damaged:
            return std::nullopt;
        case PictureReader::Start::Ready:
            break;
    }
    // Damage can still show after the last row, so the image is given out only once `finish`
    // agrees.
    if (!readRows(*reader, image, factor, rowWidth, rows) || !reader->finish()) {
        return std::nullopt;
    }
    return image;
}

core::Bytes SdlImageCodec::encodePng(const core::Image& image) const {
    // The 0 leaves the stream open, as it lives on the stack of `encode` and has no close
    // function.
    return encode(image, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

core::Bytes SdlImageCodec::encodeJpeg(const core::Image& image, int quality) const {
    return encode(image,
                  [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

}  // namespace desktop
