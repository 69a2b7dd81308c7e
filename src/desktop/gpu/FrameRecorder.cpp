/*
 * Clears and draws go to the texture's pass or the back buffer's, depending on whether a target is
 * set. A texture's pass ends when the target changes, when the frame ends or on request. It then
 * runs, unless last frame's list holds an equal pass that left the texture at its present
 * revision.
 */
#include "desktop/gpu/FrameRecorder.h"

#include <algorithm>
#include <utility>

namespace desktop {

void FrameRecorder::setTarget(std::shared_ptr<GlTexture> target) {
    if (target != _target) {
        finishTexturePass();
        _target = std::move(target);
    }
}

void FrameRecorder::clear(const platform::GpuVector& colour) {
    // A clear covers whatever was drawn before it, so those draws are dropped.
    currentPass().clearColour = colour;
    currentPass().draws.clear();
}

void FrameRecorder::add(Draw draw) {
    currentPass().draws.push_back(std::move(draw));
}

void FrameRecorder::finishTexturePass() {
    auto pass = std::exchange(_texturePass, {});
    if (pass.empty()) {
        return;
    }
    if (!targetHolds(pass)) {
        // The copy has to be taken before the run, which overwrites what those draws should see.
        preserveTargetForEarlierDraws();
        Canvas(*_target).run(pass);
    }
    // The revision is read after the run, so that any later change to the texture makes
    // targetHolds fail.
    _thisFrame.push_back({{_target, _target->revision()}, std::move(pass)});
}

Pass FrameRecorder::endFrame() {
    finishTexturePass();
    _lastFrame = std::exchange(_thisFrame, {});
    return std::exchange(_backBuffer, {});
}

bool FrameRecorder::targetHolds(const Pass& pass) const {
    const Draw::Sampler contents{_target, _target->revision()};
    return pass.idempotent() && std::ranges::any_of(_lastFrame, [&](const FinishedPass& earlier) {
               return earlier.result == contents && earlier.pass == pass;
           });
}

// The back buffer's draws run last, so those that read the target as it is now need a copy of it.
void FrameRecorder::preserveTargetForEarlierDraws() {
    std::shared_ptr<const GlTexture> copy;
    for (auto& draw : _backBuffer.draws) {
        for (auto& sampler : draw.samplers) {
            if (sampler.texture == _target) {
                copy = copy ? copy : _target->copy();
                sampler.texture = copy;
            }
        }
    }
}

}  // namespace desktop
