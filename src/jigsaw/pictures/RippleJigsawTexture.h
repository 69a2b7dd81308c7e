#pragma once

#include "jigsaw/pictures/LivePicture.h"

namespace jigsaw {

/// A background that wobbles where its ripple map says so. Both images are named after the scene.
class RippleJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

private:
    void build(const SceneDefinition& scene) override;
};

}  // namespace jigsaw
