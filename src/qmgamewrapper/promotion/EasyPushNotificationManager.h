#pragma once

#include <string_view>

#include "core/Handle.h"
#include "core/Value.h"

namespace platform {
class BuildValues;
class DeviceExtensions;
}  // namespace platform

namespace qmgamewrapper {

class DebugLog;
class IURLHandler;

/// Starts push notifications where the device has them switched on, and opens the link that a notification
/// carries when the player comes back through it.
class EasyPushNotificationManager {
public:
    static constexpr std::string_view EXTENSION_ID = "push.gameThrive";

    EasyPushNotificationManager(platform::DeviceExtensions& device, const platform::BuildValues& build,
                                IURLHandler& urlHandler, const DebugLog& debug);

private:
    void onResume(const core::Value& notification) const;
    void log(std::string_view occasion, const core::Value& notification) const;
    void openLink(const core::Value& notification) const;

    IURLHandler& _urlHandler;
    const DebugLog& _debug;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
