#pragma once

#include <string>

#include "core/Signal.h"

namespace platform {

class GpuContext;

/// The GPU picture that lies under the stage's display tree.
class GpuSurface {
public:
    virtual ~GpuSurface() = default;

    /// `contextCreated` or `contextFailed` follows as an event of its own.
    virtual void requestContext() = 0;
    /// Null before the first `contextCreated`, between a loss and the next one, and after `disposeContext`.
    [[nodiscard]] virtual GpuContext* context() = 0;
    /// Takes the picture off the screen and cancels a pending request. A context may be requested again.
    virtual void disposeContext() = 0;

    /// Fires again, between two frames, whenever a lost context has been replaced; every resource is then gone.
    core::Signal<> contextCreated;
    core::Signal<const std::string&> contextFailed;
};

}  // namespace platform
