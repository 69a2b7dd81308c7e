/*
 * Copies pixels between images, whose colours are multiplied by alpha, and SDL surfaces, whose
 * colours are not. Both directions use 32-bit pixels with alpha in the top byte.
 */
#include "desktop/paint/SdlSurface.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr int BITS_PER_PIXEL = 32;
constexpr core::Pixel OPAQUE = 0xFF000000U;

std::uint32_t unmultiplied(core::Pixel pixel) {
    const std::uint32_t alpha = pixel >> 24U;
    // Zero alpha cannot be a divisor, and opaque colours are the same either way.
    if (alpha == 0 || pixel >= OPAQUE) {
        return pixel;
    }
    const auto channel = [&](unsigned shift) {
        // Rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The limit keeps a
        // colour above its alpha from spilling into the next channel.
        return std::min(((pixel >> shift & 0xFFU) * 255 + alpha / 2) / alpha, 255U) << shift;
    };
    return (pixel & OPAQUE) | channel(16) | channel(8) | channel(0);
}

}  // namespace

SdlSurface toSurface(const core::Image& image) {
    SdlSurface surface(image.empty() ? nullptr
                                     : SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), BITS_PER_PIXEL,
                                                                      SDL_PIXELFORMAT_ARGB8888));
    if (surface) {
        std::ranges::transform(image.pixels(), static_cast<std::uint32_t*>(surface->pixels), unmultiplied);
    }
    return surface;
}

core::Image toImage(SDL_Surface& surface) {
    core::Image image(surface.w, surface.h);
    // This surface borrows the image's memory, so the blit writes straight into the image.
    const SdlSurface target(SDL_CreateRGBSurfaceWithFormatFrom(
        image.pixels().data(), surface.w, surface.h, BITS_PER_PIXEL, static_cast<int>(surface.w * sizeof(core::Pixel)),
        SDL_PIXELFORMAT_ARGB8888));
    // Blending would mix the source with the target instead of copying its alpha.
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&surface, nullptr, target.get(), nullptr);
    for (auto& pixel : image.pixels()) {
        if (pixel < OPAQUE) {
            pixel = pixel == 0 ? 0 : core::premultiply(pixel & ~OPAQUE, pixel >> 24U);
        }
    }
    return image;
}

}  // namespace desktop
