#pragma once

#include <array>
#include <memory>

#include "core/EventLoop.h"
#include "core/Handle.h"
#include "jigsaw/pieces/Assets.h"
#include "zenth/gpu/ContextManager.h"

namespace jigsaw {

/// The built-in pictures that every board shows: its two backdrops and the stars of a new seam. They are made while
/// the menus show, so that the frame that opens a board need not decode them, and are kept from one board to the
/// next. A play scene releases every texture when it leaves, these too, and each is then made again when it is next
/// needed.
class BoardArt {
public:
    enum class Part { Background, PieceTray, Stars };

    /// A second after the menus are built the player is still reading them.
    static constexpr core::Duration PREPARING_DELAY = std::chrono::seconds(1);

    BoardArt(const platform::ImageCodec& images, core::EventLoop& loop) : _assets(images), _loop(loop) {}

    /// Makes every part that is missing, after `PREPARING_DELAY`.
    void prepareSoon(zenth::ContextManager& context);
    /// Made now if it is missing.
    [[nodiscard]] std::shared_ptr<zenth::ZenthTexture> get(Part part, zenth::ContextManager& context);
    /// Stops preparing, and lets go of every part.
    void release();

private:
    Assets _assets;
    core::EventLoop& _loop;
    std::array<std::shared_ptr<zenth::ZenthTexture>, 3> _textures;
    core::Timer _preparing;
};

}  // namespace jigsaw
