#pragma once

#include <string>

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
struct DeviceCalls {
    void offerTo(CallTable& calls) const;

    const KOVA& kova;
    InstalledPackages& packages;
    SharingManager& sharing;
    const LocalNotifications& notifications;
    /// The publisher's mediation, where it is in use, schedules notifications itself.
    AdMediation& ads;
    const TrackingManager& tracking;
    const DebugLog& debug;

private:
    void scheduleLocalNotification(double delaySeconds, const std::string& title, const std::string& message) const;
};

}  // namespace qmgamewrapper
