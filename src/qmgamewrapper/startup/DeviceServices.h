#pragma once

#include <string>
#include <string_view>

#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/device/LocalNotifications.h"
#include "qmgamewrapper/device/QMNotifyExtension.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/device/ReferralExtension.h"
#include "qmgamewrapper/device/WrapperTools.h"
#include "qmgamewrapper/tracking/TrackingManager.h"
#include "qmgamewrapper/webapi/QMCoinsAPI.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace platform {
struct Platform;
}

namespace qmgamewrapper {

/// The device's facilities and the maker's web services, with the steps of start-up that set them going.
class DeviceServices {
public:
    /// From here on the debug log reaches the device log.
    DeviceServices(const platform::Platform& platform, const ALSettings& settings, DebugLog& debug);

    /// Writes to the device log, whatever the setting "dbg" says.
    void logToDevice(std::string_view line) const;

    void startRatePrompt();
    void startLocalNotifications();
    void startGameData(const std::string& platformName);
    /// `byPublisher` leaves the channels to the publisher's mediation.
    void startPollChannels(bool byPublisher);

    [[nodiscard]] bool useRateBox() const { return _useRateBox; }

private:
    const platform::Platform& _platform;
    const ALSettings& _settings;
    DebugLog& _debug;
    bool _useRateBox = false;
    core::Connection _deviceLog;
    QMNotifyExtension::SharedContext _pollContext;

public:
    // The tools come first: those after them may write to the debug log as they are made.
    WrapperTools tools;
    KOVA kova;
    ReferralExtension referral;
    RatePrompt ratePrompt;
    LocalNotifications notifications;
    TrackingManager tracking;
    QMGameDataAPI gameData;
    QMCoinsAPI coins;
};

}  // namespace qmgamewrapper
