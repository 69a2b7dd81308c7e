/*
 * Passes each event to up to two analytics extensions. The constructor starts a service only if
 * its key is set, and the outcome is kept in `_trackingId` and `_useFlurry`. Later calls look at
 * these two alone, so reporting to a service that did not start does nothing.
 */
#include "qmgamewrapper/tracking/TrackingManager.h"

#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

TrackingManager::TrackingManager(platform::DeviceExtensions& device, const ALSettings& settings, const DebugLog& debug)
    : _debug(debug), _google(device, GOOGLE_ANALYTICS_ID), _flurry(device, FLURRY_ID) {
    _debug.textDebug("Checking if we should create Google Analytic Tracking");
    if (const auto trackingId = settings.getSetting(keys::ANALYTICS)) {
        startGoogle(*trackingId);
    }
    _debug.textDebug("Checking if we should create Flurry Tracking");
    if (const auto apiKey = settings.getSetting(keys::FLURRY)) {
        startFlurry(*apiKey);
    }
}

void TrackingManager::trackCustomEvent(std::string_view name) const {
    _debug.textDebug("TrackingManager: " + std::string(name));
    report(name, {});
}

void TrackingManager::trackCustomEventWithParams(std::string_view event, const core::Value& params) const {
    _debug.textDebug("TrackingManager:: trackCustomEventWithParams - " + std::string(event));
    report(event, params);
}

void TrackingManager::endSession() const {
    if (_useFlurry) {
        _flurry.send("endSession");
    }
}

void TrackingManager::startGoogle(const std::string& trackingId) {
    if (!_google.present()) {
        return _debug.textDebug("No supported.  Most likely extension is not enabled.");
    }
    // The id is stored only when the extension is present, so a set id means that Google can be
    // used. It must be stored before the next call, which sends nothing without it.
    _trackingId = trackingId;
    sendScreenView("GameLaunch");
}

void TrackingManager::startFlurry(const std::string& apiKey) {
    _debug.textDebug("A Flurry key is set.");
    // The result of starting the session decides whether later events are sent to Flurry.
    _useFlurry = _flurry.send("startSession", {apiKey});
    _debug.textDebug(_useFlurry ? "Flurry init complete." : "Problem setting up flurry.");
}

void TrackingManager::report(std::string_view event, const core::Value& params) const {
    if (_useFlurry) {
        // Null parameters are left out, so the extension gets one argument instead of a null
        // second one.
        _flurry.send("logEvent", params.isNull() ? Extension::Arguments{event} : Extension::Arguments{event, params});
    }
    // Google receives the event's name as a screen view.
    sendScreenView(event);
}

void TrackingManager::sendScreenView(std::string_view name) const {
    if (_trackingId) {
        _google.send("sendScreenView", {*_trackingId, name});
    }
}

}  // namespace qmgamewrapper
