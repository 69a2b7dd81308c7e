#pragma once

#include "desktop/gpu/GlWindow.h"

namespace desktop {

/// A window's GL context. It is shared so that its objects can tell whether it still exists.
class GlDevice {
public:
    /// Throws `platform::GpuError`.
    GlDevice(const GlWindow& window, bool waitForRetrace);
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    ~GlDevice();

    /// Comes before every group of GL calls, since each window has a context of its own.
    void makeCurrent() const;
    void swap() const;
    /// Waits until all that was drawn has really been drawn.
    void finish() const;
    /// Throws `platform::GpuError` if a GL call has failed since the last check.
    void checkErrors(const char* activity) const;
    [[nodiscard]] bool supports(const char* extension) const;

private:
    const GlWindow& _window;
    void* _context;
};

}  // namespace desktop
