#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

class ALSettings;
class DebugLog;

/// Reports named events to the debug log and to the analytics services that the settings switch on. A service that
/// fails never troubles the caller.
class TrackingManager {
public:
    static constexpr std::string_view GOOGLE_ANALYTICS_ID = "analytics.google";
    static constexpr std::string_view FLURRY_ID = "analytics.flurry";

    TrackingManager(platform::DeviceExtensions& device, const ALSettings& settings, const DebugLog& debug);

    void trackCustomEvent(std::string_view name) const;
    /// `params` is a map, or null for none. Only Flurry gets it.
    void trackCustomEventWithParams(std::string_view event, const core::Value& params) const;
    void endSession() const;

    [[nodiscard]] bool useGoogle() const { return _trackingId.has_value(); }
    [[nodiscard]] bool useFlurry() const { return _useFlurry; }

private:
    void startGoogle(const std::string& trackingId);
    void startFlurry(const std::string& apiKey);
    void report(std::string_view event, const core::Value& params) const;
    void sendScreenView(std::string_view name) const;

    const DebugLog& _debug;
    Extension _google;
    Extension _flurry;
    std::optional<std::string> _trackingId;
    bool _useFlurry = false;
};

}  // namespace qmgamewrapper
