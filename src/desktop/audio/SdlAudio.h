#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "core/Log.h"
#include "platform/AudioDevice.h"

namespace desktop {

/// Sounds that play once are decoded at their first use. A loop is streamed, and replaces any earlier one.
///
/// The sound device is open only while something plays, and for a little while after: an open device mixes silence
/// on a thread of its own all the time.
class SdlAudio final : public platform::AudioDevice {
public:
    SdlAudio(core::EventLoop& loop, const core::Log& log);

    std::unique_ptr<platform::Sound> load(std::shared_ptr<const core::Bytes> mp3) override;

private:
    class Mixer;
    class MixerSound;

    std::shared_ptr<Mixer> _mixer;
};

}  // namespace desktop
