#pragma once

#include <memory>

#include "core/Log.h"
#include "platform/AudioDevice.h"

namespace desktop {

/// Sounds that play once are decoded at their first use. A loop is streamed, and replaces any earlier one.
class SdlAudio final : public platform::AudioDevice {
public:
    explicit SdlAudio(const core::Log& log) : _log(log) {}

    std::unique_ptr<platform::Sound> load(std::shared_ptr<const core::Bytes> mp3) override;

private:
    class Mixer;
    class MixerSound;

    const core::Log& _log;
    /// Opened for the first sound.
    std::shared_ptr<Mixer> _mixer;
};

}  // namespace desktop
