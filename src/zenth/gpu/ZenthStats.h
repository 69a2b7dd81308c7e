#pragma once

#include "core/Clock.h"

namespace zenth {

class ZenthStats {
public:
    /// Begins a frame at the running time `now`.
    void reset(core::Duration now);

    // What this frame has done.
    int programSwitches = 0;
    int materialSwitches = 0;
    int drawCalls = 0;
    int textureChanges = 0;
    int constantChanges = 0;

    // The sizes of the context manager's caches.
    int ctxTextures = 0;
    int ctxBuffers = 0;
    int ctxPrograms = 0;

    /// Frames rendered in the open window, and in the last closed one, of just over a second.
    int frames = 0;
    int fps = 0;

private:
    void resetFrames();

    core::Duration _windowStart{};
};

}  // namespace zenth
