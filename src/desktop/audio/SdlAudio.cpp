#include "desktop/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/Owned.h"
#include "desktop/system/MutedErrorOutput.h"

namespace desktop {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int VOICES = 16;
constexpr int ANY_GROUP = -1;
constexpr int FOR_EVER = -1;

using Stream = Owned<SDL_RWops, SDL_RWclose>;
using Chunk = Owned<Mix_Chunk, Mix_FreeChunk>;

struct Music {
    Stream stream;
    Owned<Mix_Music, Mix_FreeMusic> decoder{stream ? Mix_LoadMUSType_RW(stream.get(), MUS_MP3, 0) : nullptr};
};

int toLevel(double volume) {
    return volume > 0 ? static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME)) : 0;
}

}  // namespace

class SdlAudio::Mixer {
public:
    Mixer() : _failure(start()) {}

    ~Mixer() {
        if (!_failure) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    /// Why there is no sound.
    [[nodiscard]] const std::optional<std::string>& failure() const { return _failure; }

private:
    static std::optional<std::string> start() {
        const MutedErrorOutput muted;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return SDL_GetError();
        }
        if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, STEREO, BUFFER_FRAMES) != 0) {
            std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return reason;
        }
        Mix_AllocateChannels(VOICES);
        return std::nullopt;
    }

    std::optional<std::string> _failure;
};

class SdlAudio::MixerSound final : public platform::Sound {
public:
    MixerSound(std::shared_ptr<Mixer> mixer, std::shared_ptr<const core::Bytes> mp3) : _mixer(std::move(mixer)) {
        if (!_mixer->failure() && mp3 && !mp3->empty()) {
            _mp3 = std::move(mp3);
        }
    }

    void play(double volume) override {
        if (!_chunk) {
            _chunk.emplace(_mp3 ? Mix_LoadWAV_RW(stream().get(), 0) : nullptr);
        }
        if (*_chunk) {
            const int idle = Mix_GroupAvailable(ANY_GROUP);
            const int voice = idle >= 0 ? idle : Mix_GroupOldest(ANY_GROUP);
            Mix_Volume(voice, toLevel(volume));
            Mix_PlayChannel(voice, _chunk->get(), 0);
        }
    }

    core::Handle loop(double volume) override {
        _music = std::make_shared<Music>(Music{stream()});
        if (_music->decoder) {
            Mix_HaltMusic();
            Mix_VolumeMusic(toLevel(volume));
            Mix_PlayMusic(_music->decoder.get(), FOR_EVER);
        }
        return core::Handle::onCancel([playing = std::weak_ptr(_music)] {
            if (const auto music = playing.lock()) {
                music->decoder.reset();
            }
        });
    }

private:
    [[nodiscard]] Stream stream() const {
        return Stream(_mp3 ? SDL_RWFromConstMem(_mp3->data(), static_cast<int>(_mp3->size())) : nullptr);
    }

    std::shared_ptr<Mixer> _mixer;
    /// Null for a silent sound.
    std::shared_ptr<const core::Bytes> _mp3;
    /// Freeing either of these stops it.
    std::optional<Chunk> _chunk;
    std::shared_ptr<Music> _music;
};

std::unique_ptr<platform::Sound> SdlAudio::load(std::shared_ptr<const core::Bytes> mp3) {
    if (!_mixer) {
        _mixer = std::make_shared<Mixer>();
        if (const auto& failure = _mixer->failure()) {
            _log.trace("Playing without sound: " + *failure);
        }
    }
    return std::make_unique<MixerSound>(_mixer, std::move(mp3));
}

}  // namespace desktop
