#pragma once

#include <vector>

#include "platform/AudioDevice.h"

namespace support {

class FakeAudio final : public platform::AudioDevice {
public:
    struct Playback {
        /// The bytes that the sound was loaded from.
        core::Bytes sound;
        double volume = 0;
    };

    std::unique_ptr<platform::Sound> load(std::shared_ptr<const core::Bytes> mp3) override;

    /// The loops that are playing now.
    [[nodiscard]] std::vector<Playback> loops() const;

    /// Every sound that was played once, in order.
    std::vector<Playback> played;
    int loopsStarted = 0;

private:
    class FakeSound;

    std::vector<const FakeSound*> _sounds;
};

}  // namespace support
