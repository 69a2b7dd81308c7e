/*
 * Decodes PNG and JPEG pictures row by row into premultiplied pixels, and shrinks pictures by
 * averaging blocks of them. `PictureReader::open` picks the reader and rejects a file whose size
 * differs from the given header. A reader is then asked for its output size, started within a
 * memory limit, read from the top row down and finished. `Reduction` takes rows one at a time and
 * writes a target row whenever enough have come in. The header functions stand apart and only find
 * a picture's kind and size.
 */
#include "desktop/paint/PictureReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "core/Text.h"

// Both libraries report a fault by a long jump, which only crosses plain C objects: each function that calls them sets
// its own landing place, and keeps nothing with a destructor on its stack.

namespace desktop {
namespace {

// The libraries write bytes while the rest of the code handles whole numbers; only in this byte
// order do B, G, R and A read as 0xAARRGGBB.
static_assert(std::endian::native == std::endian::little, "A pixel's bytes are B, G, R and A");

constexpr core::Pixel OPAQUE = 0xFF000000U;
constexpr unsigned ALPHA_SHIFT = 24;
constexpr unsigned FULL = 255;

/// A row as B, G, R and A bytes becomes a row of pixels, in place.
void premultiplyRow(std::span<core::Pixel> row) {
    for (auto& pixel : row) {
        // Alpha is the top byte, so one comparison finds everything less than opaque: 0xFEFFFFFF
        // is still below 0xFF000000. Opaque pixels are already right.
        if (pixel < OPAQUE) {
            pixel = pixel == 0 ? 0 : core::premultiply(pixel & ~OPAQUE, pixel >> ALPHA_SHIFT);
        }
    }
}

/// A row of C, M, Y and K bytes becomes a row of opaque pixels, in place. Adobe's files, most of those of four
/// channels, hold the inks inverted.
void convertInks(std::span<core::Pixel> row, bool inverted) {
    for (auto& pixel : row) {
        std::array<std::uint8_t, 4> ink{};
        // Copied out first, because the result overwrites the same four bytes.
        std::memcpy(ink.data(), &pixel, ink.size());
        // The light that an ink lets through, 0 to 255. Inverted files store just that.
        const auto left = [&](std::size_t channel) { return inverted ? unsigned{ink[channel]} : FULL - ink[channel]; };
        // Scales by the light that black lets through, rounded to nearest. Plain inks of 0, 255, 0
        // and 0 leave 255, 0 and 255 with black at 255, which gives 0xFFFF00FF.
        const auto level = [&](std::size_t channel) { return (left(channel) * left(3) + FULL / 2) / FULL; };
        pixel = OPAQUE | level(0) << 16U | level(1) << 8U | level(2);
    }
}

struct PngSource {
    core::ByteView bytes;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to `at`, which could overflow. A short file
    // thus ends in a fault and not in a read past its end.
    if (length > source.bytes.size() - source.at) {
        png_error(png, "cut short");
    }
    std::memcpy(into, source.bytes.data() + source.at, length);
    source.at += length;
}

void quietly(png_structp /*png*/, png_const_charp /*message*/) {}

[[noreturn]] void leavePng(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

/// Every kind of PNG as 8-bit B, G, R and A, as SDL_image read them: 16-bit channels cut to their high byte, and no
/// gamma applied.
class PngReader final : public PictureReader {
public:
    explicit PngReader(core::ByteView bytes) : _source{bytes} {}
    // libpng accepts null pointers here, so this also serves a reader whose `open` failed halfway.
    ~PngReader() override { png_destroy_read_struct(&_png, &_info, nullptr); }

    bool open(const platform::ImageHeader& header) {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leavePng, quietly);
        _info = _png ? png_create_info_struct(_png) : nullptr;
        // Valid only while this function runs, hence the fresh `setjmp` in the functions that read
        // rows later.
        if (!_info || setjmp(png_jmpbuf(_png)) != 0) {
            return false;
        }
        png_set_read_fn(_png, &_source, readPngBytes);
        // Set before the header is read, so that an oversized picture fails there, ahead of any
        // row buffers.
        png_set_user_limits(_png, core::Image::MAX_SIDE, core::Image::MAX_SIDE);
        png_read_info(_png, _info);
        _width = png_get_image_width(_png, _info);
        _height = png_get_image_height(_png, _info);
        _interlaced = png_get_interlace_type(_png, _info) != PNG_INTERLACE_NONE;
        // The conversions must be requested after `png_read_info` and before
        // `png_read_update_info`. Together they turn palettes, grey, low depths and transparent
        // colours into four bytes a pixel.
        png_set_strip_16(_png);
        png_set_packing(_png);
        png_set_expand(_png);
        png_set_gray_to_rgb(_png);
        png_set_bgr(_png);
        // Adds an opaque alpha byte where the picture has no alpha; existing alpha stays.
        png_set_filler(_png, FULL, PNG_FILLER_AFTER);
        png_set_interlace_handling(_png);
        png_read_update_info(_png, _info);
        // Rows are later written straight into pixel buffers, so their length must match: a width
        // of 100 has to give 400 bytes.
        return _width == header.width && _height == header.height &&
               png_get_rowbytes(_png, _info) == _width * sizeof(core::Pixel);
    }

    // libpng cannot decode at a smaller size, so the limits are ignored and the full size is
    // returned.
    std::pair<int, int> reduceWithin(std::size_t /*width*/, std::size_t /*height*/) override {
        return {static_cast<int>(_width), static_cast<int>(_height)};
    }

    /// An interlaced picture is read whole before its first row, as its passes fill every row again.
    Start start(std::size_t workingBytes) override {
        if (!_interlaced) {
            return Start::Ready;
        }
        // Checked before anything is allocated: an interlaced picture of 1000 by 1000 needs
        // 4000000 bytes. The row pointers are not counted.
        if (_width * _height * sizeof(core::Pixel) > workingBytes) {
            return Start::NeedsMoreMemory;
        }
        _whole.resize(_width * _height);
        _rowStarts.resize(_height);
        for (std::size_t y = 0; y < _height; ++y) {
            // These point into `_whole`, which must not be resized after this.
            _rowStarts[y] = reinterpret_cast<png_bytep>(_whole.data() + y * _width);
        }
        return readWhole() ? Start::Ready : Start::Damaged;
    }

    bool readRow(std::span<core::Pixel> row) override {
        if (_interlaced) {
            // The pixels were decoded in `start`, so this only copies the next row, and the caller
            // must not ask for more rows than the picture has.
            std::ranges::copy(std::span(_whole).subspan(_nextRow++ * _width, _width), row.begin());
        } else if (!readNextRow(row.data())) {
            return false;
        }
        // Done after decoding on both paths. The rows in `_whole` stay unpremultiplied, as later
        // passes would have needed them.
        premultiplyRow(row);
        return true;
    }

    /// What follows the pixels is not read, as SDL_image did not read it.
    bool finish() override { return true; }

private:
    // The buffers are members filled by `start`, so a jump out of libpng skips no destructor.
    bool readWhole() {
        if (setjmp(png_jmpbuf(_png)) != 0) {
            return false;
        }
        png_read_image(_png, _rowStarts.data());
        return true;
    }

    bool readNextRow(core::Pixel* row) {
        if (setjmp(png_jmpbuf(_png)) != 0) {
            return false;
        }
        png_read_row(_png, reinterpret_cast<png_bytep>(row), nullptr);
        return true;
    }

    PngSource _source;
    png_structp _png = nullptr;
    png_infop _info = nullptr;
    std::size_t _width = 0;
    std::size_t _height = 0;
    bool _interlaced = false;
    std::vector<core::Pixel> _whole;
    std::vector<png_bytep> _rowStarts;
    std::size_t _nextRow = 0;
};

struct JpegFaults {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void leaveJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFaults*>(info->err)->escape, 1);  // The manager is the first member.
}

void quietly(j_common_ptr /*info*/) {}

/// As SDL_image read them too: the library's exact integer transform, with its smooth upsampling.
class JpegReader final : public PictureReader {
public:
    // The handlers are in place before `jpeg_create_decompress`, which can already fail through
    // them. `_info` starts zeroed, so the destructor also works if nothing was created.
    explicit JpegReader(core::ByteView bytes) : _bytes(bytes) {
        _info.err = jpeg_std_error(&_faults.manager);
        _faults.manager.error_exit = leaveJpeg;
        _faults.manager.output_message = quietly;
    }
    ~JpegReader() override { jpeg_destroy_decompress(&_info); }

    bool open(const platform::ImageHeader& header) {
        if (setjmp(_faults.escape) != 0) {
            return false;
        }
        jpeg_create_decompress(&_info);
        jpeg_mem_src(&_info, _bytes.data(), _bytes.size());
        if (jpeg_read_header(&_info, TRUE) != JPEG_HEADER_OK) {
            return false;
        }
        _inks = _info.jpeg_color_space == JCS_CMYK || _info.jpeg_color_space == JCS_YCCK;
        // The library turns YCCK into CMYK but neither into RGB, so `convertInks` does the rest.
        // Other files come out as BGRA with opaque alpha and need no premultiplying. Both forms
        // take four bytes a pixel, so a row of pixels holds either.
        _info.out_color_space = _inks ? JCS_CMYK : JCS_EXT_BGRA;
        return _info.image_width == header.width && _info.image_height == header.height;
    }

    std::pair<int, int> reduceWithin(std::size_t width, std::size_t height) override {
        // Rounds up as the library does: a side of 1001 at one eighth gives 126.
        const auto scaled = [](std::size_t side, unsigned eighths) { return (side * eighths + EIGHTHS - 1) / EIGHTHS; };
        unsigned eighths = EIGHTHS;
        // Looks for the largest scale that fits. For 4000 by 3000 within 1000 by 1000 it stops at
        // 2 eighths, which gives 1000 by 750. It never goes below 1 eighth, so a huge picture may
        // still exceed the limits.
        while (eighths > 1 &&
               (scaled(_info.image_width, eighths) > width || scaled(_info.image_height, eighths) > height)) {
            --eighths;
        }
        if (eighths < EIGHTHS) {
            _info.scale_num = eighths;
            _info.scale_denom = EIGHTHS;
        }
        // Fills in the output size for the chosen scale without starting to decode, so memory is
        // not yet needed for the picture.
        calculateSize();
        return {static_cast<int>(_info.output_width), static_cast<int>(_info.output_height)};
    }

    /// The whole picture's coefficients of a progressive file are most of what the library allocates, and the limit
    /// binds them: beyond it the library would need a file to keep them, which it has not, and gives up.
    Start start(std::size_t workingBytes) override {
        // Must be set before `jpeg_start_decompress`, which allocates. The clamp keeps a very
        // large limit from turning negative as a long.
        _info.mem->max_memory_to_use = static_cast<long>(std::clamp<std::size_t>(workingBytes, 1, LONG_MAX));
        if (setjmp(_faults.escape) != 0) {
            // The code of the last fault tells a picture that needs a higher limit from one that
            // is broken.
            return _faults.manager.msg_code == JERR_NO_BACKING_STORE ? Start::NeedsMoreMemory : Start::Damaged;
        }
        jpeg_start_decompress(&_info);
        return Start::Ready;
    }

    bool readRow(std::span<core::Pixel> row) override {
        if (!readNextRow(reinterpret_cast<JSAMPROW>(row.data()))) {
            return false;
        }
        if (_inks) {
            // The Adobe marker is the sign of inverted inks.
            convertInks(row, _info.saw_Adobe_marker != 0);
        }
        return true;
    }

    bool finish() override {
        if (setjmp(_faults.escape) != 0) {
            return false;
        }
        // Reads on to the end marker and fails if rows are still outstanding, so it belongs after
        // the last row.
        jpeg_finish_decompress(&_info);
        return true;
    }

private:
    static constexpr unsigned EIGHTHS = 8;

    void calculateSize() {
        if (setjmp(_faults.escape) == 0) {
            jpeg_calc_output_dimensions(&_info);
        }
    }

    bool readNextRow(JSAMPROW row) {
        if (setjmp(_faults.escape) != 0) {
            return false;
        }
        return jpeg_read_scanlines(&_info, &row, 1) == 1;
    }

    core::ByteView _bytes;
    jpeg_decompress_struct _info{};
    JpegFaults _faults{};
    bool _inks = false;
};

constexpr std::size_t PNG_SIGNATURE_BYTES = 8;

template <class Reader>
std::unique_ptr<PictureReader> opened(core::ByteView bytes, const platform::ImageHeader& header) {
    // Created on the heap before opening, because the libraries keep pointers into the reader,
    // which therefore must not move. If opening fails, the reader is destroyed and the caller gets
    // null.
    auto reader = std::make_unique<Reader>(bytes);
    return reader->open(header) ? std::move(reader) : nullptr;
}

}  // namespace

std::optional<platform::ImageHeader> readPngHeader(core::ByteView bytes) {
    // The comparison consumes nothing: `source` still starts at 0, and libpng reads the signature
    // again.
    if (bytes.size() < PNG_SIGNATURE_BYTES || png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_BYTES) != 0) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leavePng, quietly);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes};
    std::optional<platform::ImageHeader> header;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readPngBytes);
        png_read_info(png, info);
        header = platform::ImageHeader{platform::ImageHeader::Kind::Png, png_get_image_width(png, info),
                                       png_get_image_height(png, info)};
    }
    // Reached after success and after a jump alike, and null pointers are accepted.
    png_destroy_read_struct(&png, &info, nullptr);
    return header;
}

std::optional<platform::ImageHeader> readJpegHeader(core::ByteView bytes) {
    if (!core::asText(bytes).starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegFaults faults{};
    info.err = jpeg_std_error(&faults.manager);
    faults.manager.error_exit = leaveJpeg;
    faults.manager.output_message = quietly;
    std::optional<platform::ImageHeader> header;
    if (setjmp(faults.escape) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), bytes.size());
        // Only the bytes after the parsed header are searched, so an end marker inside an embedded
        // thumbnail there is not mistaken for the picture's own.
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK &&
            core::contains(core::asText(bytes.last(info.src->bytes_in_buffer)), "\xFF\xD9")) {
            header = platform::ImageHeader{platform::ImageHeader::Kind::Jpeg, info.image_width, info.image_height};
        }
    }
    jpeg_destroy_decompress(&info);
    return header;
}

std::unique_ptr<PictureReader> PictureReader::open(core::ByteView bytes, const platform::ImageHeader& header) {
    // Any kind other than PNG goes to the JPEG reader, so a new kind needs a case here.
    return header.kind == platform::ImageHeader::Kind::Png ? opened<PngReader>(bytes, header)
                                                           : opened<JpegReader>(bytes, header);
}

// One row of sums is enough, since source rows arrive in order and each band is written out before
// the next begins.
Reduction::Reduction(core::Image& target, int factor, int sourceWidth)
    : _target(target), _factor(factor), _sourceWidth(sourceWidth), _sums(target.width() * CHANNELS) {}

// Adds each pixel to the sums of its target column. With a factor of 3 and 7 source columns,
// columns 0 to 2, 3 to 5 and 6 go to targets 0, 1 and 2, so the target must be 3 wide. The row
// needs at least `_sourceWidth` pixels.
void Reduction::add(std::span<const core::Pixel> row) {
    for (int x = 0; x < _sourceWidth; ++x) {
        auto* sums = &_sums[static_cast<std::size_t>(x / _factor) * CHANNELS];
        for (unsigned channel = 0; channel < CHANNELS; ++channel) {
            sums[channel] += row[x] >> (channel * 8) & FULL;
        }
    }
    if (++_rows % _factor == 0) {
        flush();
    }
}

// Writes a last band of fewer than `_factor` rows. For 7 rows and a factor of 3, `add` has flushed
// after rows 3 and 6, and the seventh is written here. A complete band, or no rows at all, leaves
// nothing to do.
void Reduction::finish() {
    if (_rows % _factor != 0) {
        flush();
    }
}

void Reduction::flush() {
    // `_rows` already counts the row just added, hence the 1 taken off: after 7 rows with a factor
    // of 3, y is 2 and the band holds 1 row.
    const int y = (_rows - 1) / _factor;
    const auto rows = static_cast<unsigned>(_rows - y * _factor);
    const auto target = _target.row(y);
    for (int x = 0; x < _target.width(); ++x) {
        // Blocks at the right and bottom edges hold fewer pixels, so they are divided by their
        // real count and do not darken. In the example above, the last column covers 1 source
        // column instead of 3.
        const auto count = static_cast<unsigned>(std::min(_factor, _sourceWidth - x * _factor)) * rows;
        auto* sums = &_sums[static_cast<std::size_t>(x) * CHANNELS];
        core::Pixel pixel = 0;
        for (unsigned channel = 0; channel < CHANNELS; ++channel) {
            // Rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4, which is 3.
            pixel |= static_cast<core::Pixel>((sums[channel] + count / 2) / count) << (channel * 8);
            // Cleared at once, so the next band starts from zero.
            sums[channel] = 0;
        }
        target[x] = pixel;
    }
}

}  // namespace desktop
