#pragma once

#include <memory>

#include "jigsaw/pictures/LivePicture.h"
#include "zenth/particles/SimpleParticles.h"

namespace jigsaw {

/// Snow falls at the place of the scene's last item of the type "snow".
class SnowJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

    void update() override;

private:
    void build(const SceneDefinition& scene) override;
    void addSnow(zenth::DisplayList& layer);

    std::shared_ptr<zenth::SimpleParticles> _snow;
};

}  // namespace jigsaw
