#pragma once

#include <string>

#include "core/Handle.h"

namespace qmgamewrapper {

class AdMediation;
class CallTable;
class DebugLog;
class InstalledPackages;
class KOVA;
class LocalNotifications;
class SharingManager;
class TrackingManager;

/// What a game may ask of the device: its id and apps, sharing, notifications and analytics.
class DeviceCalls {
public:
    /// The publisher's mediation, where it is in use, schedules notifications itself.
    DeviceCalls(const KOVA& kova, InstalledPackages& packages, SharingManager& sharing,
                const LocalNotifications& notifications, AdMediation& ads, const TrackingManager& tracking,
                const DebugLog& debug)
        : _kova(kova),
          _packages(packages),
          _sharing(sharing),
          _notifications(notifications),
          _ads(ads),
          _tracking(tracking),
          _debug(debug) {}

    void offerTo(CallTable& calls);

private:
    void scheduleLocalNotification(double delaySeconds, const std::string& title, const std::string& message) const;

    const KOVA& _kova;
    InstalledPackages& _packages;
    SharingManager& _sharing;
    const LocalNotifications& _notifications;
    AdMediation& _ads;
    const TrackingManager& _tracking;
    const DebugLog& _debug;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
