#pragma once

#include <string>
#include <string_view>

#include "core/Clock.h"
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

class DebugLog;

/// Notifications that the device shows later, whether or not the program still runs.
class LocalNotifications {
public:
    static constexpr std::string_view EXTENSION_ID = "device.localNotifications";
    /// The host keeps one notification waiting at a time, always under this id.
    static constexpr int COME_BACK_ID = 100;

    struct Notification {
        int id = 0;
        double delaySeconds = 0;
        std::string title;
        std::string message;
        std::string actionLabel;
        core::Value extra;
    };

    LocalNotifications(platform::DeviceExtensions& device, const core::Clock& clock)
        : _extension(device, EXTENSION_ID), _clock(clock) {}

    [[nodiscard]] bool isSupported() const { return _extension.present(); }
    /// Starts the facility. From then on a notification that arrives, or that resumes the program, is logged.
    void create(const DebugLog& debug);
    /// Replaces any notification with the same id. Throws when the facility is missing or fails.
    void schedule(const Notification& notification) const;

private:
    Extension _extension;
    const core::Clock& _clock;
    core::Connection _events;
};

}  // namespace qmgamewrapper
