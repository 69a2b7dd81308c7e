#pragma once

#include <array>
#include <memory>

#include "jigsaw/pictures/LivePicture.h"
#include "zenth/materials/MultipliedColourTexturedMaterial.h"

namespace jigsaw {

/// The scene's last item with the filter "flicker" brightens, dims and goes out at random moments, like a light.
class FlickerJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

    void update() override;

private:
    void build(const SceneDefinition& scene) override;
    void addLight(zenth::DisplayList& layer, const SceneItemDefinition& item);
    void chooseTarget();

    std::shared_ptr<zenth::MultipliedColourTexturedMaterial> _light;
    /// The light may change at any frame, however long it has been steady.
    core::Connection _flickering;
    /// What the light's red, green, blue and alpha factors ease towards.
    std::array<double, 4> _targetFactors{};
    double _nextChangeMs = 0;
};

}  // namespace jigsaw
