/*
 * Schedules notifications through the device extension and logs those that arrive or resume the
 * program. Listening starts before the extension is told to create its facility, because an event
 * may arrive inside that very call. Scheduling uses the strict call, so its failures reach the
 * caller, whereas a failed create passes silently.
 */
#include "qmgamewrapper/device/LocalNotifications.h"

#include <fmt/core.h>

#include "core/Serialisation.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {
namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000;

void logNotification(const DebugLog& debug, const platform::ExtensionEvent& event) {
    debug.textDebug("OnNotification");
    debug.textDebug(fmt::format("{}: {}/ {} /{}", event.code, event.data.member("title").toText(),
                                event.data.member("message").toText(), core::toJson(event.data.member("extra"))));
}

}  // namespace

void LocalNotifications::create(const DebugLog& debug) {
    // The listener holds a reference to debug, which must therefore outlive the connection in
    // _events.
    _events = _extension.onAny([&debug](const platform::ExtensionEvent& event) {
        if (event.code == "notificationReceived" || event.code == "resumedFromNotification") {
            logNotification(debug, event);
        }
    });
    _extension.send("create");
}

void LocalNotifications::schedule(const Notification& notification) const {
    // The extension gets a point in time, not a delay: at clock 1,000,000 a delay of 2.5 seconds
    // gives 1,002,500.
    const auto time =
        static_cast<double>(_clock.epochMilliseconds()) + notification.delaySeconds * MILLISECONDS_PER_SECOND;
    _extension.call("schedule", {notification.id, time, notification.title, notification.message,
                                 notification.actionLabel, notification.extra});
}

}  // namespace qmgamewrapper
