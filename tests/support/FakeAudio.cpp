/*
 * Stands in for the audio output: it keeps a record of what was played and counts the loops begun.
 * Sounds enter themselves in its list while they live, so it must outlive them.
 */
#include "support/FakeAudio.h"

#include <list>

namespace support {

class FakeAudio::FakeSound final : public platform::Sound {
public:
    FakeSound(FakeAudio& audio, const core::Bytes& mp3) : bytes(mp3), _audio(audio) { _audio._sounds.push_back(this); }

    ~FakeSound() override { std::erase(_audio._sounds, this); }

    void play(double volume) override { _audio.played.push_back({bytes, volume}); }

    core::Handle loop(double volume) override {
        ++_audio.loopsStarted;
        // A list, because erasing one loop's entry leaves the iterators of the others valid.
        const auto entry = loopVolumes->insert(loopVolumes->end(), volume);
        // The handle shares the list, so a loop may be cancelled after its sound is gone.
        return core::Handle::onCancel([volumes = loopVolumes, entry] { volumes->erase(entry); });
    }

    core::Bytes bytes;
    std::shared_ptr<std::list<double>> loopVolumes = std::make_shared<std::list<double>>();

private:
    FakeAudio& _audio;
};

std::unique_ptr<platform::Sound> FakeAudio::load(std::shared_ptr<const core::Bytes> mp3) {
    return std::make_unique<FakeSound>(*this, *mp3);
}

std::vector<FakeAudio::Playback> FakeAudio::loops() const {
    std::vector<Playback> playing;
    for (const auto* sound : _sounds) {
        for (const double volume : *sound->loopVolumes) {
            playing.push_back({sound->bytes, volume});
        }
    }
    return playing;
}

}  // namespace support
