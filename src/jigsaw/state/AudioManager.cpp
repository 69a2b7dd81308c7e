/*
 * Plays the music loop and single effects from the asset library, each at a fixed volume and only
 * if its setting is on. A held `_music` is the sign that the loop has been started.
 */
#include "jigsaw/state/AudioManager.h"

#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "platform/AudioDevice.h"

namespace jigsaw {
namespace {

constexpr double MUSIC_VOLUME = 0.5;
constexpr double EFFECT_VOLUME = 1;

}  // namespace

void AudioManager::playMusic() {
    if (!_vars.music) {
        return;
    }
    // Also clears `_music`, so that it stays null if the asset is not found.
    stopMusic();
    _music = _assets.getSound("music.mp3");
    if (_music) {
        _musicChannel = _music->loop(MUSIC_VOLUME);
    }
}

void AudioManager::stopMusic() {
    _musicChannel.cancel();
    _music.reset();
}

void AudioManager::playSound(std::string_view name) {
    if (!_vars.sounds) {
        return;
    }
    if (const auto sound = _assets.getSound(std::string(name) + ".mp3")) {
        sound->play(EFFECT_VOLUME);
    }
}

void AudioManager::handleMusicSettingChange() {
    if (!_vars.music) {
        stopMusic();
    } else if (!_music) {
        // Reached only when no loop is held, so a repeated call does not start the music over.
        playMusic();
    }
}

}  // namespace jigsaw
