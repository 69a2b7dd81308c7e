/*
 * Connects the push extension to the debug log and the URL handler. The constructor asks whether
 * notifications are available, attaches its listeners and only then starts the service. Resuming
 * from a notification and dismissing an alert both lead to openLink, while the other events are
 * just logged.
 */
#include "qmgamewrapper/promotion/EasyPushNotificationManager.h"

#include <fmt/core.h>

#include "core/Serialisation.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/stores/IURLHandler.h"

namespace qmgamewrapper {

EasyPushNotificationManager::EasyPushNotificationManager(platform::DeviceExtensions& device,
                                                         const platform::BuildValues& build, IURLHandler& urlHandler,
                                                         const DebugLog& debug)
    : _urlHandler(urlHandler), _debug(debug) {
    // If notifications are unavailable, the object stays idle, with no listeners and the service
    // not started.
    const Extension kit(device, EXTENSION_ID);
    if (!kit.ask("areNotificationsAvailable")) {
        debug.textDebug("Push is not supported or is turned off...");
        return;
    }
    // The listeners capture this, so the object must stay at its address while _listeners holds
    // them.
    _listeners += kit.on("tokenRegistered", [this](const core::Value&) { _debug.textDebug("Push token registered."); });
    _listeners += kit.on("tokenRegistrationFailed", [this](const core::Value& failure) {
        _debug.textDebug("reg failed: " + failure.member("errorId").toText() + "=" +
                         failure.member("errorMsg").toText());
    });
    // A notification that arrives during play opens no link by itself; that waits for the alert to
    // be dismissed.
    _listeners += kit.on("foregroundNotification", [this](const core::Value& notification) {
        _debug.textDebug("raw:" + core::toJson(notification));
        log("onForegroundNotificationm", notification);
    });
    _listeners +=
        kit.on("resumedFromNotification", [this](const core::Value& notification) { onResume(notification); });
    _listeners += kit.on("alertDismissed", [this](const core::Value& notification) {
        log("Alert dismissed", notification);
        openLink(notification);
    });
    debug.textDebug("Starting the push system.");
    // Sent last, so that events which the start itself sets off already find their listeners.
    kit.send("initGameThrive", {build.get("push.applicationId"), build.get("push.senderId"), true});
}

void EasyPushNotificationManager::onResume(const core::Value& notification) const {
    log("onResumeNotification", notification);
    // Only a map can be walked by name, so a payload of another kind is left out of the log.
    if (const auto& payload = notification.member("customPayload"); payload.is(core::Value::Kind::Map)) {
        for (const auto& [name, value] : payload.asMap()) {
            _debug.textDebug(name + ": " + value.toText());
        }
    }
    openLink(notification);
}

void EasyPushNotificationManager::log(std::string_view occasion, const core::Value& notification) const {
    _debug.textDebug(fmt::format("{}, payload={},{},{}", occasion, notification.member("rawPayload").toText(),
                                 notification.member("badgeValue").toText(), notification.member("title").toText()));
}

// The link is read from inside customPayload, and a null one opens nothing.
void EasyPushNotificationManager::openLink(const core::Value& notification) const {
    if (const auto& link = notification.member("customPayload").member("link"); !link.isNull()) {
        _urlHandler.handleURL(SimpleURL::parseString(link.toText()));
    }
}

}  // namespace qmgamewrapper
