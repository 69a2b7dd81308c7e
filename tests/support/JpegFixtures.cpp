/*
 * Encodes a picture of one flat colour with libjpeg, straight into memory.
 */
#include "support/JpegFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace support {

core::Bytes progressiveJpeg(int width, int height, std::uint32_t rgb) {
    constexpr int QUALITY = 90;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Chooses its defaults by `in_color_space`, so that must be set before. It also resets the
    // sampling factors and the scan script, so both are set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, QUALITY, TRUE);
    for (int component = 0; component < 3; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    // For 0x112233 each pixel becomes 0x11, 0x22, 0x33, as the casts keep only the lowest byte.
    for (std::size_t x = 0; x < row.size(); x += 3) {
        row[x] = static_cast<JSAMPLE>(rgb >> 16U);
        row[x + 1] = static_cast<JSAMPLE>(rgb >> 8U);
        row[x + 2] = static_cast<JSAMPLE>(rgb);
    }
    JSAMPROW line = row.data();
    // The library advances `next_scanline` itself; the same row serves for the full height.
    while (info.next_scanline < info.image_height) {
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Only `jpeg_finish_compress` gives `buffer` and `size` their final values, so the copy has to
    // wait for it.
    core::Bytes bytes(buffer, buffer + size);
    std::free(buffer);  // The library allocated it so.
    return bytes;
}

}  // namespace support
