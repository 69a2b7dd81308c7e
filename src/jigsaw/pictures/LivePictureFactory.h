#pragma once

#include <memory>
#include <string>

#include "jigsaw/pictures/IJigsawTexture.h"

namespace core {
class EventLoop;
class RandomSource;
}  // namespace core

namespace platform {
class ImageCodec;
}

namespace zenth {
class ParticleLibrary;
}

namespace jigsaw {

class AssetLibrary;
class GameVars;

/// What live pictures are made from.
struct PictureSources {
    AssetLibrary& assets;
    const GameVars& vars;
    const platform::ImageCodec& images;
    core::EventLoop& loop;
    core::RandomSource& random;
    zenth::ParticleLibrary& particles;
};

class LivePictureFactory {
public:
    explicit LivePictureFactory(const PictureSources& sources) : _sources(sources) {}

    /// Reads the scene file of that picture number, whose pack must be loaded, and gives the picture of its kind,
    /// initialised. Whatever the scene lacks is left out of the picture.
    [[nodiscard]] std::unique_ptr<IJigsawTexture> create(zenth::ContextManager& context, int level, double jigsawWidth,
                                                         double jigsawHeight) const;

private:
    [[nodiscard]] std::string kindOf(const SceneDefinition& scene, int level) const;

    PictureSources _sources;
};

}  // namespace jigsaw
