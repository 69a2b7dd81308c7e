/*
 * Keeps one texture for each built-in board picture and makes it on demand, or ahead of time from
 * a delayed task that calls the same getter. `IMAGES` must stay in the order of `Part`, whose
 * values index both it and the textures.
 */
#include "jigsaw/play/BoardArt.h"

#include <tuple>
#include <utility>

#include "jigsaw/play/Layers.h"

namespace jigsaw {
namespace {

/// By `BoardArt::Part`.
constexpr auto IMAGES = std::to_array<BuiltInImage>({&Assets::background, &Assets::pieceTray, &Assets::particles});

}  // namespace

void BoardArt::prepareSoon(zenth::ContextManager& context) {
    _preparing = _loop.after(PREPARING_DELAY, [this, &context] {
        for (const Part part : {Part::Background, Part::PieceTray, Part::Stars}) {
            std::ignore = get(part, context);
        }
    });
}

// The timer is cancelled first, or it could make the parts again after their release.
void BoardArt::release() {
    _preparing.cancel();
    for (auto& texture : _textures) {
        if (auto released = std::exchange(texture, nullptr)) {
            released->dispose();
        }
    }
}

std::shared_ptr<zenth::ZenthTexture> BoardArt::get(Part part, zenth::ContextManager& context) {
    auto& texture = _textures.at(static_cast<std::size_t>(part));
    // A texture released elsewhere is still held here but no longer uploaded, so it counts as
    // missing and is replaced by a new one.
    if (!texture || !texture->uploaded()) {
        texture = context.textureFromDecoder(
            [assets = _assets, image = IMAGES.at(static_cast<std::size_t>(part))] { return (assets.*image)(); });
    }
    return texture;
}

}  // namespace jigsaw
