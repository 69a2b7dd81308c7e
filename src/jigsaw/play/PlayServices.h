#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {
class EventLoop;
class Log;
class RandomSource;
}  // namespace core

namespace platform {
class ImageCodec;
}

namespace zenth {
class ParticleLibrary;
}

namespace jigsaw {

class Achievements;
class AssetLibrary;
class AudioManager;
class BoardArt;
class GameLogic;
class GameVars;

/// What a play scene uses of the game around it; all of it outlives the scene.
struct PlayServices {
    core::EventLoop& loop;
    const core::Log& log;
    core::RandomSource& chance;
    const platform::ImageCodec& images;
    zenth::ParticleLibrary& particles;
    GameVars& vars;
    AssetLibrary& assets;
    AudioManager& audio;
    Achievements& achievements;
    GameLogic& logic;
    /// Kept from one board to the next.
    BoardArt& art;
    /// Runs an action string: "save", "forceMenu root" or "forceMenu win".
    std::function<void(std::string_view action)> doAction;
    /// Reports one of `StatIDs` to the host.
    std::function<void(std::int32_t stat, const std::string& value)> logStat;
};

}  // namespace jigsaw
