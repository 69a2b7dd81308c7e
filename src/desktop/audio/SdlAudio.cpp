#include "desktop/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/Owned.h"
#include "desktop/system/MutedErrorOutput.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int VOICES = 16;
constexpr int ANY_GROUP = -1;
constexpr int ANY_CHANNEL = -1;
constexpr int FOR_EVER = -1;
/// The device stays open this long after the last sound has ended, so that a burst of sounds opens it once.
constexpr core::Duration QUIET_TIME = 5s;
/// Enough for the dummy driver's drain of some 50 ms, well within the time that a quit has.
constexpr auto LONGEST_CLOSE_AT_END = 100ms;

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
    Mixer(core::EventLoop& loop, const core::Log& log) : _loop(loop), _log(log) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // At the program's end, a device that takes long to drain is left to close as the process ends, so that it
    // does not hold the quit. Nothing else of SDL's sound is then touched.
    ~Mixer() {
        close();
        if (_closing.joinable() && _closed.wait_for(LONGEST_CLOSE_AT_END) != std::future_status::ready) {
            _closing.detach();
            return;
        }
        settle();
        if (_started) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    /// Waits until the device has closed, if it is closing: the mixer may not be touched meanwhile.
    void settle() {
        if (_closing.joinable()) {
            _closing.join();
        }
    }

    /// Opens the device unless it is open; false where there is none.
    bool wake() {
        settle();
        if (!_open && !_failed) {
            if (const auto failure = open()) {
                _failed = true;
                _log.trace("Playing without sound: " + *failure);
            }
        }
        return _open;
    }

    /// A sound of that length has begun, or a loop has ended: the device closes once nothing has played for a while.
    void notePlaying(core::Duration length) {
        _quietFrom = std::max(_quietFrom, _loop.now() + length);
        _quiet = _loop.after(_quietFrom + QUIET_TIME - _loop.now(), [this] { closeIfQuiet(); });
    }

    /// Changes whenever the device opens in another format, which sounds decoded before do not fit.
    [[nodiscard]] int format() const { return _format; }

    /// Of a sound decoded for the device.
    [[nodiscard]] static core::Duration lengthOf(const Mix_Chunk& chunk) {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
            return {};
        }
        const auto frames = chunk.alen / (channels * SDL_AUDIO_BITSIZE(format) / 8);
        return std::chrono::duration_cast<core::Duration>(std::chrono::duration<double>(1.0 * frames / rate));
    }

private:
    /// Gives why it fails.
    std::optional<std::string> open() {
        const MutedErrorOutput muted;
        if (!_started) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                return SDL_GetError();
            }
            _started = true;
        }
        if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, STEREO, BUFFER_FRAMES) != 0) {
            return SDL_GetError();
        }
        Mix_AllocateChannels(VOICES);
        _open = true;
        std::tuple<int, Uint16, int> obtained{};
        Mix_QuerySpec(&std::get<0>(obtained), &std::get<1>(obtained), &std::get<2>(obtained));
        if (std::exchange(_obtained, obtained) != obtained) {
            ++_format;
        }
        return std::nullopt;
    }

    void closeIfQuiet() {
        if (!_open) {
            return;
        }
        if (Mix_PlayingMusic() != 0) {
            // The loop's end says when.
            return;
        }
        if (Mix_Playing(ANY_CHANNEL) > 0) {
            notePlaying(QUIET_TIME);
            return;
        }
        close();
    }

    /// Ending the mixing thread waits for the device to drain, some 50 ms on the dummy driver and up to seconds on a
    /// sound server, so the thread that draws does not wait for it. A sound that starts meanwhile does.
    void close() {
        if (std::exchange(_open, false)) {
            std::promise<void> closed;
            _closed = closed.get_future();
            _closing = std::thread([closed = std::move(closed)]() mutable {
                Mix_CloseAudio();
                closed.set_value();
            });
        }
    }

    core::EventLoop& _loop;
    const core::Log& _log;
    bool _started = false;
    bool _open = false;
    bool _failed = false;
    /// The rate, sample format and channels that the device was opened with.
    std::tuple<int, Uint16, int> _obtained{};
    int _format = 0;
    core::Duration _quietFrom{};
    core::Timer _quiet;
    std::thread _closing;
    /// Ready once `_closing` has closed the device.
    std::future<void> _closed;
};

class SdlAudio::MixerSound final : public platform::Sound {
public:
    MixerSound(std::shared_ptr<Mixer> mixer, std::shared_ptr<const core::Bytes> mp3) : _mixer(std::move(mixer)) {
        if (mp3 && !mp3->empty()) {
            _mp3 = std::move(mp3);
        }
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Freeing its chunk and its music touches the mixer.
    ~MixerSound() override { _mixer->settle(); }

    void play(double volume) override {
        if (!_mp3 || !_mixer->wake()) {
            return;
        }
        if (!_chunk || _chunkFormat != _mixer->format()) {
            _chunk.emplace(Mix_LoadWAV_RW(stream().get(), 0));
            _chunkFormat = _mixer->format();
        }
        if (*_chunk) {
            const int idle = Mix_GroupAvailable(ANY_GROUP);
            const int voice = idle >= 0 ? idle : Mix_GroupOldest(ANY_GROUP);
            Mix_Volume(voice, toLevel(volume));
            Mix_PlayChannel(voice, _chunk->get(), 0);
            _mixer->notePlaying(Mixer::lengthOf(**_chunk));
        }
    }

    core::Handle loop(double volume) override {
        if (!_mp3 || !_mixer->wake()) {
            return {};
        }
        _music = std::make_shared<Music>(Music{stream()});
        if (_music->decoder) {
            Mix_HaltMusic();
            Mix_VolumeMusic(toLevel(volume));
            Mix_PlayMusic(_music->decoder.get(), FOR_EVER);
        }
        return core::Handle::onCancel([playing = std::weak_ptr(_music), mixer = std::weak_ptr(_mixer)] {
            const auto held = mixer.lock();
            if (const auto music = playing.lock(); music && held) {
                held->settle();
                music->decoder.reset();
                held->notePlaying({});
            }
        });
    }

private:
    [[nodiscard]] Stream stream() const {
        return Stream(SDL_RWFromConstMem(_mp3->data(), static_cast<int>(_mp3->size())));
    }

    std::shared_ptr<Mixer> _mixer;
    /// Null for a silent sound.
    std::shared_ptr<const core::Bytes> _mp3;
    /// Freeing either of these stops it.
    std::optional<Chunk> _chunk;
    int _chunkFormat = 0;
    std::shared_ptr<Music> _music;
};

SdlAudio::SdlAudio(core::EventLoop& loop, const core::Log& log) : _mixer(std::make_shared<Mixer>(loop, log)) {}

std::unique_ptr<platform::Sound> SdlAudio::load(std::shared_ptr<const core::Bytes> mp3) {
    return std::make_unique<MixerSound>(_mixer, std::move(mp3));
}

}  // namespace desktop
