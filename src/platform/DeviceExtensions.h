#pragma once

#include <string>
#include <string_view>

#include "core/Signal.h"
#include "core/Value.h"

namespace platform {

struct ExtensionEvent {
    std::string code;
    /// A status event's level text, or whatever else the extension sends along.
    core::Value data;
};

/// Software on the device, such as an ad network's or a game service's.
class ExtensionContext {
public:
    virtual ~ExtensionContext() = default;

    /// Throws when the extension lacks the function or the function fails.
    virtual core::Value call(std::string_view function, const core::Value::List& arguments) = 0;

    core::Signal<const ExtensionEvent&> event;
};

class DeviceExtensions {
public:
    virtual ~DeviceExtensions() = default;

    /// Null when the device lacks the extension. A context lives as long as the platform.
    virtual ExtensionContext* find(std::string_view id) = 0;
};

}  // namespace platform
