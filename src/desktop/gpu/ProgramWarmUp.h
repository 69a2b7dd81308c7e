#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/gpu/GlDevice.h"
#include "desktop/gpu/GlProgram.h"

namespace desktop {

/// A software driver builds the code of a draw only when it first meets the draw's program together with its blend
/// mode, its kind of target and its kinds of texture. This meets each new program with all of those, drawing nothing,
/// a slice of time after each frame, so that the menus pay for it and a new board's first frame builds nothing.
class ProgramWarmUp {
public:
    ProgramWarmUp() = default;
    ProgramWarmUp(const ProgramWarmUp&) = delete;
    ProgramWarmUp& operator=(const ProgramWarmUp&) = delete;
    ~ProgramWarmUp();

    /// Forgets whatever belonged to an earlier device. On one device, a program of the same shaders as one met before
    /// is not met again: building the driver's code anew for every game that the host loads would only add to the
    /// driver's memory.
    void add(const std::shared_ptr<const GlDevice>& device, const std::shared_ptr<const GlProgram>& program,
             const std::string& shaders);
    /// Whether a program of these shaders has been added on this device.
    [[nodiscard]] bool met(const std::shared_ptr<const GlDevice>& device, const std::string& shaders) const {
        return _device.lock() == device && _met.contains(shaders);
    }
    /// Draws until the time has passed, at least once while any draw is left.
    void run(std::chrono::steady_clock::duration time);
    [[nodiscard]] bool finished() const { return _programs.empty(); }

private:
    void start();
    void drawNext();
    void release();

    std::weak_ptr<const GlDevice> _device;
    std::deque<std::weak_ptr<const GlProgram>> _programs;
    std::set<std::string> _met;
    /// Of the front program's draws.
    std::size_t _next = 0;
    /// The kinds of texture, and the target; none until the first draw.
    std::vector<unsigned> _textures;
    unsigned _framebuffer = 0;
};

}  // namespace desktop
