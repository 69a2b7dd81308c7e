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
    void setVar(const std::string& key, const std::string& value) const;
    void closeOverlay(std::string_view overlayName);

    OverlayServices _services;
    std::vector<std::unique_ptr<XMLOverlay>> _overlayList;
    core::Handles _actions;
};

}  // namespace qmgamewrapper
