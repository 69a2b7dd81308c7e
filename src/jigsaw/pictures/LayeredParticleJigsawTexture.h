#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "jigsaw/pictures/LivePicture.h"
#include "zenth/particles/SimpleParticles.h"

namespace jigsaw {

/// The scene's layers of high quality, with particle systems among their quads. The particle types come from a file
/// named after the scene.
class LayeredParticleJigsawTexture final : public LivePicture {
public:
    using LivePicture::LivePicture;

    void update() override;

private:
    void build(const SceneDefinition& scene) override;
    void addEmitters(zenth::DisplayList& layer, const SceneItemDefinition& item);
    /// Does nothing for a file that is missing, and logs one that is damaged.
    void loadParticleFile(std::string_view name, const std::function<void(std::string_view json)>& load) const;

    std::vector<std::shared_ptr<zenth::SimpleParticles>> _systems;
};

}  // namespace jigsaw
