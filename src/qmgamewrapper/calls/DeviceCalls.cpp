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

void DeviceCalls::offerTo(CallTable& calls) const {
    calls.add("getDeviceId", [this] { return kova.getKOVA(); });
    calls.add("isPackageInstalled", [this](const std::string& id) { return packages.isPackageInstalled(id); });
    calls.add("shareImage",
              [this](const Value::Picture& picture, const std::string& title, const std::string& message) {
                  debug.textDebug("GameWrapper: Sharing Image");
                  sharing.shareImage(*picture, title, message);
              });
    calls.add("shareText", [this](const std::string& title, const std::string& message) {
        debug.textDebug("GameWrapper: Sharing Text");
        sharing.shareText(title, message);
    });
    calls.add("scheduleLocalNotification", [this](double delay, const std::string& title, const std::string& message) {
        scheduleLocalNotification(delay, title, message);
    });
    calls.add("logEvent", [this](const std::string& name, const std::optional<Value::Map>& parameters) {
        debug.textDebug("GameWrapper::logEvent:: " + name);
        tracking.trackCustomEventWithParams(name, core::orNull(parameters));
    });
}

void DeviceCalls::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                            const std::string& message) const {
    if (ads.scheduleLocalNotification(delaySeconds, title, message) || !notifications.isSupported()) {
        return;
    }
    debug.textDebug(fmt::format("Setting up local notification:{} to run in :{} seconds", title, delaySeconds));
    notifications.schedule(
        {.id = LocalNotifications::COME_BACK_ID, .delaySeconds = delaySeconds, .title = title, .message = message});
}

}  // namespace qmgamewrapper
