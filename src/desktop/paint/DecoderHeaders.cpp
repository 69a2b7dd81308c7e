/*
 * Reads just enough of a PNG or JPEG in memory to learn its width and height. Each reader first
 * checks the leading signature, then lets the library parse up to the image data. Faults jump back
 * to the `setjmp` in the reader, which frees the library's objects on success and failure alike.
 */
#include "desktop/paint/DecoderHeaders.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "core/Text.h"

// Both libraries report a fault by a long jump, which only crosses the plain C objects of these functions.

namespace desktop {
namespace {

constexpr std::size_t PNG_SIGNATURE_BYTES = 8;

struct PngSource {
    core::ByteView bytes;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // Since `at` never passes the size, the subtraction cannot wrap: with 10 bytes and `at` 8, a
    // request for 4 exceeds the 2 left and fails.
    if (length > source.bytes.size() - source.at) {
        png_error(png, "cut short");
    }
    std::memcpy(into, source.bytes.data() + source.at, length);
    source.at += length;
}

void quietly(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng requires that its error handler does not return.
[[noreturn]] void leavePng(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

struct JpegFaults {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void leaveJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFaults*>(info->err)->escape, 1);  // The manager is the first member.
}

void quietly(j_common_ptr /*info*/) {}

}  // namespace

std::optional<platform::ImageHeader> readPngHeader(core::ByteView bytes) {
    if (bytes.size() < PNG_SIGNATURE_BYTES || png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_BYTES) != 0) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leavePng, quietly);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes};
    std::optional<platform::ImageHeader> header;
    // `header` is filled last, so a jump out of the parsing leaves it empty.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readPngBytes);
        png_read_info(png, info);
        header = platform::ImageHeader{platform::ImageHeader::Kind::Png, png_get_image_width(png, info),
                                       png_get_image_height(png, info)};
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return header;
}

std::optional<platform::ImageHeader> readJpegHeader(core::ByteView bytes) {
    if (!core::asText(bytes).starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    // Zeroed so that `jpeg_destroy_decompress` finds no memory manager to free if creation itself
    // fails.
    jpeg_decompress_struct info{};
    JpegFaults faults{};
    // This fills in the whole table of handlers, so the two replacements must come after it.
    info.err = jpeg_std_error(&faults.manager);
    faults.manager.error_exit = leaveJpeg;
    faults.manager.output_message = quietly;
    std::optional<platform::ImageHeader> header;
    if (setjmp(faults.escape) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), bytes.size());
        // `bytes_in_buffer` counts what the header left unread. If 600 of 1000 bytes are consumed,
        // only the last 400 are searched, so the end marker of an embedded thumbnail in the header
        // does not count.
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK &&
            core::contains(core::asText(bytes.last(info.src->bytes_in_buffer)), "\xFF\xD9")) {
            header = platform::ImageHeader{platform::ImageHeader::Kind::Jpeg, info.image_width, info.image_height};
        }
    }
    jpeg_destroy_decompress(&info);
    return header;
}

}  // namespace desktop
