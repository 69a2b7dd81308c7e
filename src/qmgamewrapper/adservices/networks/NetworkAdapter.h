#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "qmgamewrapper/adservices/AdEnvironment.h"
#include "qmgamewrapper/adservices/AdNetworkBase.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/adservices/IRewardAdManager.h"
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// What every adapter is made from, so that a table can make them.
struct AdapterContext {
    const AdEnvironment& host;
    IInterstitialAdManager& interstitialAdManager;
    IRewardAdManager& rewardAdManager;
};

/// What the adapters share: the network's device extension, its events, the settings and the two managers.
/// docs/extensions.md lists the calls and events of each network.
///
/// A constructor listens before it calls, since an event may come from inside a call. It registers last, since a
/// call throws when the extension is missing, and an adapter whose constructor throws is gone.
class NetworkAdapter : public AdNetworkBase {
public:
    /// Where the device's advertising id comes from, too.
    static constexpr std::string_view ADMOB_EXTENSION_ID = "ads.admob";

protected:
    using EventHandler = std::function<void(const core::Value& data)>;

    /// The extension's id is "ads." and the network's name, unless another is given.
    NetworkAdapter(const AdapterContext& context, const std::string& networkName, std::string_view extensionId = {});

    /// For an adapter whose start makes no call that would throw.
    void requireExtension() const;
    void on(std::string code, EventHandler handler) { _listeners += _sdk.on(std::move(code), std::move(handler)); }
    void onAny(std::function<void(const platform::ExtensionEvent& event)> handler) {
        _listeners += _sdk.onAny(std::move(handler));
    }
    /// For the events that are only logged: each code with its line.
    void logEvents(std::initializer_list<std::pair<const char*, const char*>> lines);
    /// The same where the line is `prefix` and the code.
    void logEventCodes(const std::string& prefix, std::initializer_list<const char*> codes);
    /// Calls `onUserId` once, with the device's advertising id or, failing that, a name made of the publisher's ids.
    void requestUserId(const std::string& logPrefix, std::function<void(const std::string& userId)> onUserId);

    /// Null when absent.
    [[nodiscard]] core::Value setting(std::string_view key) const;
    [[nodiscard]] core::Value subSetting(std::string_view key, std::string_view name) const;
    /// A key of the publisher's account, from "build.ini". Never log it.
    [[nodiscard]] std::string buildValue(std::string_view key) const;

    [[nodiscard]] static std::string spelled(bool flag) { return flag ? "true" : "false"; }
    void log(std::string_view line) const { _reporter.log(line); }
    /// `event`, a dash and the network's name.
    [[nodiscard]] std::string named(const std::string& event) const { return event + "-" + networkName(); }
    void track(const std::string& event) const { _reporter.track(named(event)); }
    void trackAndLog(const std::string& event) const { _reporter.trackAndLog(named(event)); }

    void offerInterstitials() { _registrations += _interstitialAdManager.includeAdProvider(*this); }
    void offerRewardedVideo();
    void showBackupAd() const { _interstitialAdManager.showBackupAd(); }
    /// Logs `line` first.
    void showBackupAd(std::string_view line) const;
    void videoSuccess() const { _rewardAdManager.videoSuccess(); }
    void videoFail() const { _rewardAdManager.videoFail(); }
    /// Logs `line` first.
    void videoFail(std::string_view line) const;

    const AdEnvironment& _host;
    Extension _sdk;
    core::Handles _listeners;

private:
    IInterstitialAdManager& _interstitialAdManager;
    IRewardAdManager& _rewardAdManager;
    core::Connection _advertisingId;
    /// Last, so that the managers let go first.
    core::Handles _registrations;
};

}  // namespace qmgamewrapper
