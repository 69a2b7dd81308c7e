/*
 * Registers named calls through which a game reaches device features, and keeps their handles in
 * `_offered`. Each handler captures `this` and works through collaborators held by reference, so
 * those must outlive this object and the registered calls. A local notification takes a longer
 * path than the rest: the ad mediation is asked first, and the device's own scheduler is used only
 * when that declines.
 */
#include "qmgamewrapper/calls/DeviceCalls.h"

#include <fmt/core.h>

#include "core/Nullable.h"
#include "qmgamewrapper/adservices/AdMediation.h"
#include "qmgamewrapper/calls/InstalledPackages.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/device/LocalNotifications.h"
#include "qmgamewrapper/loading/CallTable.h"
#include "qmgamewrapper/promotion/SharingManager.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {

using core::Value;

void DeviceCalls::offerTo(CallTable& calls) {
    _offered += calls.add("getDeviceId", [this] { return _kova.getKOVA(); });
    _offered +=
        calls.add("isPackageInstalled", [this](const std::string& id) { return _packages.isPackageInstalled(id); });
    _offered += calls.add("shareImage",
                          [this](const Value::Picture& picture, const std::string& title, const std::string& message) {
                              _debug.textDebug("GameWrapper: Sharing Image");
                              _sharing.shareImage(*picture, title, message);
                          });
    _offered += calls.add("shareText", [this](const std::string& title, const std::string& message) {
        _debug.textDebug("GameWrapper: Sharing Text");
        _sharing.shareText(title, message);
    });
    _offered += calls.add("scheduleLocalNotification",
                          [this](double delay, const std::string& title, const std::string& message) {
                              scheduleLocalNotification(delay, title, message);
                          });
    // The parameters are optional, and an event that comes without them is still tracked.
    _offered += calls.add("logEvent", [this](const std::string& name, const std::optional<Value::Map>& parameters) {
        _debug.textDebug("GameWrapper::logEvent:: " + name);
        _tracking.trackCustomEventWithParams(name, core::orNull(parameters));
    });
}

void DeviceCalls::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                            const std::string& message) const {
    // The mediation is asked on every request, even where the device has no notifications. True
    // means that it took the request, and stopping there keeps the notice from being scheduled
    // twice. With a delay of 3600, an answer of false and a supported device, `_notifications`
    // gets the same 3600.
    if (_ads.scheduleLocalNotification(delaySeconds, title, message) || !_notifications.isSupported()) {
        return;
    }
    _debug.textDebug(fmt::format("Setting up local notification:{} to run in :{} seconds", title, delaySeconds));
    // Whatever its title, a notice scheduled here goes under the one id.
    _notifications.schedule(
        {.id = LocalNotifications::COME_BACK_ID, .delaySeconds = delaySeconds, .title = title, .message = message});
}

}  // namespace qmgamewrapper
