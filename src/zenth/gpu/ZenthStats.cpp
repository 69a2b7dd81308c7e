/*
 * Clears the work counters at the start of a frame and, about once a second, turns the frame count
 * into `fps`.
 */
#include "zenth/gpu/ZenthStats.h"

namespace zenth {
namespace {

constexpr std::chrono::milliseconds MEASURING_WINDOW{1000};

}  // namespace

void ZenthStats::reset(core::Duration now) {
    programSwitches = materialSwitches = drawCalls = textureChanges = constantChanges = 0;
    // At exactly 1000 ms the window is still open.
    if (now - _windowStart > MEASURING_WINDOW) {
        resetFrames();
        _windowStart = now;
    }
}

void ZenthStats::resetFrames() {
    fps = frames;
    frames = 0;
}

}  // namespace zenth
