#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmgamewrapper/overlays/XMLOverlay.h"

namespace qmgamewrapper {

/// What the overlays' buttons ask of the rest of the host.
struct OverlayHooks {
    std::function<void(const std::string& packageName)> openAppPurchasePage;
    std::function<void()> videoFail;
    std::function<void()> videoSuccess;
    std::function<void()> showQuickLaunchSettings;
};

/// Owns the overlays, tells them where the player is, and serves the actions of their buttons.
class OverlayManager {
public:
    OverlayManager(const OverlayServices& services, const OverlayHooks& hooks);

    /// `entry` is "name", "name,vertical alignment" or "name,vertical alignment,horizontal alignment".
    void registerOverlay(std::string_view entry);
    void checkOverlaysWithGameLocation(std::string_view gameLocation);
    /// The overlays look the same after the application has been away.
    void onActivate() const {}

private:
    /// The device object is flushed once the list of actions has ended, so that a list that sets many keys writes
    /// the store once.
    void setVar(const std::string& key, const std::string& value);
    void flushVariables();
    void closeOverlay(std::string_view overlayName);

    OverlayServices _services;
    /// Whether a list of actions has set a key since the device object was last flushed.
    bool _unflushed = false;
    /// Whether the list has been refused a key, which is said once for the list.
    bool _refusedInList = false;
    std::vector<std::unique_ptr<XMLOverlay>> _overlayList;
    core::Handles _actions;
};

}  // namespace qmgamewrapper
