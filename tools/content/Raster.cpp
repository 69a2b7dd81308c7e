/*
 * Draws SVG, loads and resamples pictures, and encodes them as PNG or JPEG. Cairo works directly
 * on an image's own pixels, while gdk-pixbuf has its own buffers, so pixels are copied between the
 * two one by one. Loading makes at most a coarse reduction, and resampling then does the exact
 * crop and size. Errors that GLib reports through a pointer are turned into exceptions.
 */
#include "content/Raster.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

namespace content {
namespace {

constexpr const char* JPEG_QUALITY = "93";
constexpr int LARGEST_JPEG_REDUCTION = 8;

// Pixbufs and SVG handles are both GObjects, so one deleter serves them. A unique_ptr does not
// call it for null, which is what a failed load returns.
struct Unreference {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using Object = std::unique_ptr<T, Unreference>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void check(GError* error) {
    if (error != nullptr) {
        // The message is copied first because freeing the error frees its text too.
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
}

/// A surface over the image's own pixels.
Surface surfaceOf(const core::Image& image) {
    // Cairo takes a mutable pointer even for a surface that is only read, as const images are
    // here. The surface does not own the pixels, so the image must outlive it.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<core::Pixel*>(image.pixels().data()));
    const int stride = image.width() * static_cast<int>(sizeof(core::Pixel));
    return {cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, image.width(), image.height(), stride),
            cairo_surface_destroy};
}

Painter painterOn(core::Image& image) {
    // The painter takes its own reference to the surface, so the temporary handle may go at once.
    return {cairo_create(surfaceOf(image).get()), cairo_destroy};
}

/// Calls `visit` with each pixel of `image` and the red, green and blue bytes at the same place in `pixbuf`.
void forEachPixel(auto& image, GdkPixbuf* pixbuf, auto visit) {
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    for (int y = 0; y < image.height(); ++y) {
        // Rows of a pixbuf may end in padding, so each row's start is worked out from the stride
        // instead of running on from the last row.
        auto* rgb = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
        for (auto& pixel : image.row(y)) {
            visit(pixel, rgb);
            rgb += channels;
        }
    }
}

core::Bytes encodePng(const core::Image& image) {
    core::Bytes bytes;
    // Cairo wants a plain function pointer, so the lambda captures nothing and gets the byte
    // vector through the target argument.
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        auto& all = *static_cast<core::Bytes*>(target);
        all.insert(all.end(), data, data + size);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surfaceOf(image).get(), append, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("Cannot encode a PNG");
    }
    return bytes;
}

core::Bytes encodeJpeg(const core::Image& image) {
    const Object<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height()));
    forEachPixel(image, pixbuf.get(), [](core::Pixel pixel, guchar* rgb) {
        // A pixel holds alpha, red, green and blue from the top byte down, and each assignment
        // keeps the low byte: 0xFF102030 gives 0x10, 0x20, 0x30. Alpha is dropped, and since
        // Cairo's colours are already multiplied by it, transparent areas turn black.
        rgb[0] = pixel >> 16U;
        rgb[1] = pixel >> 8U;
        rgb[2] = pixel;
    });
    gchar* data = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    gdk_pixbuf_save_to_buffer(pixbuf.get(), &data, &size, "jpeg", &error, "quality", JPEG_QUALITY, nullptr);
    check(error);
    // The buffer belongs to GLib's allocator, so it is copied and then released with g_free.
    core::Bytes bytes(data, data + size);
    g_free(data);
    return bytes;
}

/// The JPEG decoder divides by 2, 4 or 8 at no cost and without aliasing; other reductions are left to `resample`.
Object<GdkPixbuf> decodeReduced(const std::filesystem::path& path, int neededSide) {
    int width = 0;
    int height = 0;
    gdk_pixbuf_get_file_info(path.c_str(), &width, &height);
    int divisor = path.extension() == ".jpg" ? LARGEST_JPEG_REDUCTION : 1;
    // Halves the divisor until the shorter side is long enough. For 4000 by 3000 and a needed side
    // of 1024, 3000/8 = 375 and 3000/4 = 750 are too small, but 3000/2 = 1500 will do. A small
    // picture ends at 1 and is loaded whole.
    while (divisor > 1 && std::min(width, height) / divisor < neededSide) {
        divisor /= 2;
    }
    // Minus one asks for the file's own size. Otherwise the side is rounded up, so 3001 halved is
    // 1501.
    const auto reduced = [&](int side) { return divisor == 1 ? -1 : (side + divisor - 1) / divisor; };
    GError* error = nullptr;
    Object<GdkPixbuf> pixbuf(
        gdk_pixbuf_new_from_file_at_scale(path.c_str(), reduced(width), reduced(height), FALSE, &error));
    check(error);
    return pixbuf;
}

}  // namespace

core::Image renderSvg(std::string_view svg, int width, int height) {
    GError* error = nullptr;
    const Object<RsvgHandle> handle(rsvg_handle_new_from_data(core::asBytes(svg).data(), svg.size(), &error));
    check(error);
    core::Image image(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // The error pointer is still null here, as GLib requires, because the check above throws
    // otherwise.
    rsvg_handle_render_document(handle.get(), painterOn(image).get(), &viewport, &error);
    check(error);
    return image;
}

core::Image loadImage(const std::filesystem::path& path, int neededSide) {
    const auto pixbuf = decodeReduced(path, neededSide);
    core::Image image(gdk_pixbuf_get_width(pixbuf.get()), gdk_pixbuf_get_height(pixbuf.get()));
    forEachPixel(image, pixbuf.get(), [](core::Pixel& pixel, const guchar* rgb) {
        // The result is fully opaque; an alpha channel in the file is not read.
        pixel = 0xFF000000U | rgb[0] << 16U | rgb[1] << 8U | rgb[2];
    });
    return image;
}

core::Image resample(const core::Image& source, const Crop& crop, int width, int height) {
    // Finds the largest area of the wanted shape. A 2000 by 1500 source with aspect 2 keeps
    // min(2000, 3000) = 2000 by 1000.
    const double keptWidth = std::min<double>(source.width(), source.height() * crop.aspect);
    const double keptHeight = keptWidth / crop.aspect;
    core::Image result(width, height);
    const auto painter = painterOn(result);
    cairo_scale(painter.get(), width / keptWidth, height / keptHeight);
    // The scale is already set, so offsets are in source pixels. In that example a y of 0.5 gives
    // (1000 - 1500) * 0.5 = -250, which cuts 250 rows from the top and as many from the bottom.
    cairo_set_source_surface(painter.get(), surfaceOf(source).get(), (keptWidth - source.width()) * crop.x,
                             (keptHeight - source.height()) * crop.y);
    cairo_pattern_set_filter(cairo_get_source(painter.get()), CAIRO_FILTER_BEST);
    // Repeats the border pixels outwards, so that the filter does not blend the edges with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
    cairo_paint(painter.get());
    return result;
}

core::Bytes encodeImage(const core::Image& image, std::string_view fileName) {
    return fileName.ends_with(".jpg") ? encodeJpeg(image) : encodePng(image);
}

}  // namespace content
