/*
 * Gathers the device extensions and web services and starts the optional ones as the settings ask.
 * Construction first routes the debug log to the device log and then builds the services, which
 * start-up sets going through separate methods. These read their own settings and return early
 * when a feature is not wanted. Scheduling the sample notification and polling a channel are
 * guarded, so a standard exception there becomes a debug line and start-up goes on.
 */
#include "qmgamewrapper/startup/DeviceServices.h"

#include <optional>

#include "core/EventLoop.h"
#include "core/Numbers.h"
#include "platform/Platform.h"
#include "qmgamewrapper/device/QMNotifyExtension.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

// Members are built in the order of their declaration, not of this list. The debug log is
// connected just before the tools, and its slot writes through them, so no debug line may be
// written until the tools exist. The platform and the settings are kept by reference and must
// outlive this object.
DeviceServices::DeviceServices(const platform::Platform& platform, const ALSettings& settings, DebugLog& debug)
    : _platform(platform),
      _settings(settings),
      _debug(debug),
      _deviceLog(debug.deviceLine.connect([this](std::string_view line) { logToDevice(line); })),
      tools(platform.extensions, platform.log, UniqueId(platform.network, platform.random, platform.folders.storage)),
      kova(platform.extensions),
      referral(platform.extensions, platform.http, platform.stores, platform.build),
      ratePrompt(platform.extensions),
      notifications(platform.extensions, platform.loop.clock()),
      tracking(platform.extensions, settings, debug),
      gameData(platform.http, platform.build, platform.loop.clock(), platform.log),
      coins(platform.http, platform.build, platform.log) {}

void DeviceServices::logToDevice(std::string_view line) const {
    tools.logDebug(DebugLog::TAG, line);
}

void DeviceServices::startRatePrompt() {
    const auto eventsNeeded = _settings.getSetting(keys::RATE_PROMPT);
    // Returning here leaves `useRateBox()` false, which tells callers that no prompt was created.
    if (!eventsNeeded || !ratePrompt.isSupported()) {
        return;
    }
    _debug.textDebug("creating rate box");
    // "10" asks for 10 events. A text that cannot be parsed, such as "ten", gives 0 instead of
    // stopping start-up.
    ratePrompt.create({.title = "Rate This Game",
                       .message = "If you like this app, please take a moment to rate it.  Thanks!",
                       .rateLabel = "Rate Now",
                       .laterLabel = "Not Now",
                       .neverLabel = "Don't ask again",
                       .eventsNeeded = core::parseNumber(*eventsNeeded).value_or(0),
                       .daysBeforeAskingAgain = 1});
    _useRateBox = true;
}

void DeviceServices::startLocalNotifications() {
    // The service is created wherever it is supported, since the game may use it without the
    // sample below.
    if (notifications.isSupported()) {
        _debug.textDebug("creating local notifications");
        notifications.create(_debug);
    }
    if (!_settings.is(keys::LOCAL_NOTIFICATION, "true")) {
        return;
    }
    // The guard turns a standard exception from the extension into one debug line, so a failed
    // sample does not end start-up.
    guarded(_debug, "Error testing local notification", [this] {
        notifications.schedule({.id = LocalNotifications::COME_BACK_ID,
                                .delaySeconds = 30,
                                .title = "Come back!",
                                .message = "Hey, you should come play some more.",
                                .actionLabel = "Play now",
                                .extra = core::Value::Map{{"coins", 50}, {"name", "Alex"}, {"type", "ONE_DAY"}}});
    });
}

// Hands over the application, the device and the platform before recording the device's identifier
// as a statistic.
void DeviceServices::startGameData(const std::string& platformName) {
    gameData.init(_settings.applicationId, referral.getDeviceID(), platformName, _settings.is(keys::MODE, "multi"));
    gameData.logStat(QMGameDataAPI::STAT_DEVICE_ID, kova.getKOVA());
}

void DeviceServices::startPollChannels(bool byPublisher) {
    const auto channels = _settings.getSetting(keys::POLL_CHANNELS);
    if (!channels) {
        return;
    }
    _debug.textDebug("Notifications enabled:");
    // Makes a short-lived service for each channel, while the context lives on in this object and
    // is shared between them. Capturing by reference is enough, as the lambda is not kept beyond
    // this method.
    const auto poll = [&](const std::string& channel) {
        const QMNotifyExtension service(_pollContext, _platform.extensions, _platform.log);
        service.checkPollService(channel, _settings.getSetting(keys::CONTEXT).value_or(""));
    };
    for (const auto& channel : core::split(*channels, ';')) {
        _debug.textDebug("Creating poll service for:" + channel);
        // With a publisher the channel is merely logged. Otherwise a failure is logged with its
        // message and the loop goes on, so one bad channel does not hold up the next.
        if (byPublisher) {
            _debug.textDebug("Using Pellmore to notify channel:" + channel);
        } else if (const auto failure = failureOf([&] { poll(channel); })) {
            _debug.textDebug("Error creating poll service:" + *failure);
        }
    }
}

}  // namespace qmgamewrapper
