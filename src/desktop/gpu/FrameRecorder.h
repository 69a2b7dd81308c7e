#pragma once

#include <memory>
#include <vector>

#include "desktop/gpu/Pass.h"

namespace desktop {

/// Sorts a frame's clears and draws into passes. A pass into a texture runs when it ends, unless the texture already
/// holds its result; the back buffer's is only collected, for whoever draws the window.
class FrameRecorder {
public:
    /// Null for the back buffer.
    void setTarget(std::shared_ptr<GlTexture> target);
    void clear(const platform::GpuVector& colour);
    void add(Draw draw);

    /// Brings every texture up to date, as is needed before the back buffer's pass is run.
    void finishTexturePass();
    [[nodiscard]] const Pass& backBufferPass() const { return _backBuffer; }
    /// Gives the back buffer's pass and starts the next frame.
    [[nodiscard]] Pass endFrame();

private:
    struct FinishedPass {
        Draw::Sampler result;
        Pass pass;

        bool operator==(const FinishedPass&) const = default;
    };

    [[nodiscard]] Pass& currentPass() { return _target ? _texturePass : _backBuffer; }
    [[nodiscard]] bool targetHolds(const Pass& pass) const;
    void preserveTargetForEarlierDraws();

    std::shared_ptr<GlTexture> _target;
    Pass _texturePass;
    Pass _backBuffer;
    std::vector<FinishedPass> _thisFrame;
    std::vector<FinishedPass> _lastFrame;
};

}  // namespace desktop
