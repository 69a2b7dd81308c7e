#pragma once

#include <memory>

#include "core/Bytes.h"
#include "core/Handle.h"

namespace platform {

/// Volumes run from 0 to 1. Destroying a sound silences it.
class Sound {
public:
    virtual ~Sound() = default;

    /// Plays once from the beginning, over whatever is playing.
    virtual void play(double volume) = 0;
    /// Repeats from the beginning, without a gap, for as long as the handle lives.
    virtual core::Handle loop(double volume) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Never null: without a sound device, or from bytes that are no MP3, the sound is silent. The sound reads the
    /// bytes as it plays, and shares them rather than keep a copy.
    virtual std::unique_ptr<Sound> load(std::shared_ptr<const core::Bytes> mp3) = 0;
};

}  // namespace platform
