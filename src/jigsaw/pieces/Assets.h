#pragma once

#include <string_view>

#include "core/Image.h"

namespace platform {
class ImageCodec;
}

namespace jigsaw {

/// The images that are built into the game module. Every call decodes a new copy.
class Assets {
public:
    explicit Assets(const platform::ImageCodec& images) : _images(images) {}

    /// The shape of knobs and holes; see `PlugStamper`.
    [[nodiscard]] core::Image plug() const { return decode("plug.png"); }
    [[nodiscard]] core::Image background() const { return decode("background.jpg"); }
    [[nodiscard]] core::Image pieceTray() const { return decode("piece_tray.jpg"); }
    /// Eight stars, each shrinking over the 32 frames of a `zenth::ParticleQuad32`.
    [[nodiscard]] core::Image particles() const { return decode("particles.png"); }
    /// Words as pictures, and the texture map that names them.
    [[nodiscard]] core::Image textParts() const { return decode("textParts.png"); }
    [[nodiscard]] static std::string_view textPartMap();

private:
    [[nodiscard]] core::Image decode(std::string_view name) const;

    const platform::ImageCodec& _images;
};

}  // namespace jigsaw
