#pragma once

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

/// What live pictures are made from; all of it outlives them.
struct PictureSources {
    const AssetLibrary& assets;
    const GameVars& vars;
    const platform::ImageCodec& images;
    core::EventLoop& loop;
    core::RandomSource& random;
    zenth::ParticleLibrary& particles;
};

}  // namespace jigsaw
