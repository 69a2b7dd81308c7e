#pragma once

#include <memory>
#include <string_view>

#include "core/Handle.h"

namespace platform {
class Sound;
}

namespace jigsaw {

class AssetLibrary;
class GameVars;

/// The music loop and the effects, as far as the settings `music` and `sounds` allow. An asset that is not
/// registered plays as silence.
class AudioManager {
public:
    AudioManager(const GameVars& vars, AssetLibrary& assets) : _vars(vars), _assets(assets) {}

    /// From the beginning, in place of a loop that is playing.
    void playMusic();
    void stopMusic();
    /// Plays the asset `name` + ".mp3" once.
    void playSound(std::string_view name);
    /// Starts or stops the loop to match the setting. Effects need no such call: each asks as it plays.
    void handleMusicSettingChange();

private:
    const GameVars& _vars;
    AssetLibrary& _assets;
    std::shared_ptr<platform::Sound> _music;
    core::Handle _musicChannel;
};

}  // namespace jigsaw
