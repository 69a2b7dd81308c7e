#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Handle.h"
#include "core/Image.h"
#include "jigsaw/pictures/LivePicture.h"

namespace jigsaw {

/// A sequence of images: each snap fades the next one in, and the win the last. In the selection mode "story" it
/// shows only the image of the chosen level.
class StoryJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

    void onSnap() override;
    void onWin() override;
    void dispose() override;

private:
    void build(const SceneDefinition& scene) override;
    void fadeIn(std::size_t index);

    /// Null in the place of an image that is missing.
    std::vector<std::shared_ptr<const core::Image>> _script;
    bool _followsPlay = false;
    /// How far the snaps have gone through the script.
    std::size_t _index = 0;
    /// The image of the next fade: the one at `_index`, or the last one once the puzzle is won.
    std::size_t _nextIndex = 0;
    std::shared_ptr<zenth::Geometry> _bottom;
    std::shared_ptr<zenth::Geometry> _top;
    std::shared_ptr<zenth::ZenthTexture> _topTexture;
    core::Tween _fade;
};

}  // namespace jigsaw
