/*
 * Holds what the network adapters share: access to the extension, the settings and build values,
 * registration for rewarded videos, and the request for a user id. Derived constructors usually
 * subscribe, start their network and then register. The helpers for events and failures keep the
 * adapters down to their own calls.
 */
#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

#include "core/Nullable.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/settings/ALSettings.h"

namespace qmgamewrapper {
namespace {

/// What stands in the advertising id's place when the user has limited ad tracking.
constexpr const char* LIMITED_TRACKING = "limited";

}  // namespace

// Without an extension id, it is derived from the name: "heyzap" gives "ads.heyzap". HyprMX passes
// its own id instead.
NetworkAdapter::NetworkAdapter(const AdapterContext& context, const std::string& networkName,
                               std::string_view extensionId)
    : AdNetworkBase(networkName, context.host.reporter()),
      _host(context.host),
      _sdk(_host.extensions, extensionId.empty() ? "ads." + networkName : std::string(extensionId)),
      _interstitialAdManager(context.interstitialAdManager),
      _rewardAdManager(context.rewardAdManager) {}

void NetworkAdapter::requireExtension() const {
    if (!_sdk.present()) {
        throw ExtensionMissing("the device lacks the extension of " + networkName());
    }
}

void NetworkAdapter::logEvents(std::initializer_list<std::pair<const char*, const char*>> lines) {
    for (const auto& entry : lines) {
        // The closure keeps only the pointer to the text, so callers must pass string literals or
        // others that outlive the listener.
        on(entry.first, [this, line = entry.second](const core::Value&) { log(line); });
    }
}

void NetworkAdapter::logEventCodes(const std::string& prefix, std::initializer_list<const char*> codes) {
    for (const auto* code : codes) {
        // The full line is built once per code and owned by the closure: "gamehouse onAdEvent:"
        // and "adFailed" give "gamehouse onAdEvent:adFailed".
        on(code, [this, line = prefix + code](const core::Value&) { log(line); });
    }
}

void NetworkAdapter::requestUserId(const std::string& logPrefix,
                                   std::function<void(const std::string& userId)> onUserId) {
    const Extension adMob(_host.extensions, ADMOB_EXTENSION_ID);
    _advertisingId =
        adMob.on("advertisingId", [this, logPrefix, onUserId = std::move(onUserId)](const core::Value& id) {
            _advertisingId.cancel();
            // A missing id or the "limited" marker is unusable. The package name and the KOVA
            // value then form the id: "game" and "abc" give "game::abc".
            const bool usable = id.truthy() && id != LIMITED_TRACKING;
            log(logPrefix + (usable ? " - using Id from Google" : " - hacking Id"));
            onUserId(usable ? id.toText() : _host.kova.getPackageName() + "::" + _host.kova.getKOVA());
        });
    // Requested only after the listener is stored, so a prompt answer is not missed.
    adMob.call("requestAdvertisingId");
}

core::Value NetworkAdapter::setting(std::string_view key) const {
    return core::orNull(_host.settings.getSetting(key));
}

core::Value NetworkAdapter::subSetting(std::string_view key, std::string_view name) const {
    return core::orNull(_host.settings.getSubSetting(key, name));
}

std::string NetworkAdapter::buildValue(std::string_view key) const {
    return _host.build.get(key);
}

void NetworkAdapter::offerRewardedVideo() {
    // Set before registration, so the manager already sees the support flag when it receives this
    // adapter.
    supportsRewardedVideo = true;
    _registrations += _rewardAdManager.includeAdProvider(*this);
}

void NetworkAdapter::showBackupAd(std::string_view line) const {
    log(line);
    showBackupAd();
}

void NetworkAdapter::videoFail(std::string_view line) const {
    log(line);
    videoFail();
}

}  // namespace qmgamewrapper
