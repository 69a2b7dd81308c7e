#pragma once

#include <memory>
#include <string_view>

#include "core/EventLoop.h"
#include "platform/DeviceExtensions.h"

namespace platform {

/// What a device plug-in's one exported function, `devicePlugInEntry`, points to.
struct DevicePlugInEntry {
    /// `MODULE_INTERFACE_VERSION` at the time of building.
    int interfaceVersion;
    /// `script` is the text of the file that the build value "device.script" names. May throw.
    std::unique_ptr<DeviceExtensions> (*createDevice)(core::EventLoop& loop, const core::Log& log,
                                                      std::string_view script);
};

}  // namespace platform

extern "C" [[gnu::visibility("default")]] const platform::DevicePlugInEntry* devicePlugInEntry();
