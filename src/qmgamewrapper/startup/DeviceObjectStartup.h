#pragma once

#include <functional>
#include <optional>
#include <string>

#include "qmgamewrapper/device/DeviceSharedObject.h"

namespace platform {
struct Platform;
}

namespace qmgamewrapper {

class ALSettings;
class DeviceServices;

/// Starts the device object and, at its first synchronisation, applies the defaults of the setting "dso" and
/// delivers the message that the server has left for this application.
class DeviceObjectStartup {
public:
    using RaiseLocation = std::function<void(const std::string& location)>;

    DeviceObjectStartup(const platform::Platform& platform, const ALSettings& settings, DebugLog& debug,
                        const DeviceServices& device);

    /// Null when "dso" is "skip".
    [[nodiscard]] DeviceSharedObject* deviceObject() { return _object ? &*_object : nullptr; }
    /// The message waits for this, since it is shown only once and needs the overlays to be there.
    void deliverMessageTo(RaiseLocation raiseLocation);

private:
    void dsoReady();
    void applyDefaults(const std::string& defaults);
    void deliverMessage();

    const ALSettings& _settings;
    const DebugLog& _debug;
    std::optional<DeviceSharedObject> _object;
    RaiseLocation _raiseLocation;
    bool _messageWaiting = false;
    core::Connection _firstSync;
    core::Connection _offline;
};

}  // namespace qmgamewrapper
